// Reading a long thread as the core sends it in a thread/read or thread/resume answer:
// 5,000 turns, each a user message, reasoning, an agent message, a command with its
// output and a file change.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/protocol/thread_item.h"
#include "engine/protocol/thread_records.h"
#include "engine/protocol/thread_responses.h"
#include "kernel/json_text.h"

namespace {

using kestrov_ide_engine::protocol::parse_thread_item;
using kestrov_ide_engine::protocol::Thread;
using kestrov_ide_engine::protocol::ThreadReadResponse;
using kestrov_kernel::Json;

constexpr int TURNS = 5000;

Json turn_json(int n) {
  std::string id = "turn-" + std::to_string(n);
  Json items = Json::array();
  items.push_back({{"type", "userMessage"},
                   {"id", id + "-u"},
                   {"content", Json::array({{{"type", "text"},
                                             {"text", "Fix the failing test number " +
                                                          std::to_string(n) + " in src/"}}})}});
  items.push_back({{"type", "reasoning"},
                   {"id", id + "-r"},
                   {"summary", Json::array({"Looking at the test", "Reading the module"})},
                   {"content", Json::array()}});
  items.push_back({{"type", "commandExecution"},
                   {"id", id + "-c"},
                   {"command", "cargo test --package core -- parser::tests"},
                   {"cwd", "/home/user/work/project"},
                   {"status", "completed"},
                   {"commandActions", Json::array({{{"type", "search"},
                                                    {"command", "rg parser"},
                                                    {"query", "parser"},
                                                    {"path", "src"}}})},
                   {"aggregatedOutput", std::string(600, 'o') + "\ntest result: ok\n"},
                   {"exitCode", 0},
                   {"durationMs", 1234}});
  items.push_back(
      {{"type", "fileChange"},
       {"id", id + "-f"},
       {"status", "completed"},
       {"changes", Json::array({{{"path", "src/parser.rs"},
                                 {"kind", {{"type", "update"}, {"move_path", nullptr}}},
                                 {"diff", "@@ -1,3 +1,3 @@\n-old line\n+new line\n"}}})}});
  items.push_back({{"type", "agentMessage"},
                   {"id", id + "-a"},
                   {"text",
                    "The parser skipped the last token; it reads it now and the test "
                    "passes. " +
                        std::string(200, 'x')}});
  return {
      {"id", id},         {"items", std::move(items)},        {"status", "completed"},
      {"error", nullptr}, {"startedAt", 1700000000 + n * 60}, {"completedAt", 1700000030 + n * 60}};
}

const std::string& answer_text() {
  static const std::string text = [] {
    Json turns = Json::array();
    for (int n = 0; n < TURNS; ++n) turns.push_back(turn_json(n));
    Json thread = {{"id", "thread-1"},
                   {"preview", "Fix the failing tests"},
                   {"name", "Parser fixes"},
                   {"model", "kestrov-large"},
                   {"cwd", "/home/user/work/project"},
                   {"createdAt", 1700000000},
                   {"updatedAt", 1700300000},
                   {"status", {{"type", "idle"}}},
                   {"turns", std::move(turns)}};
    return Json{{"thread", std::move(thread)}}.dump();
  }();
  return text;
}

void set_counters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * TURNS);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer_text().size()));
}

// The reader alone, on an answer already parsed into a value.
void BM_ReadThreadFromValue(benchmark::State& state) {
  const Json parsed = Json::parse(answer_text());
  for (auto _ : state) {
    state.PauseTiming();
    Json copy = parsed;
    state.ResumeTiming();
    auto read = ThreadReadResponse::deserialize(std::move(copy));
    if (!read) state.SkipWithError(read.error().text.c_str());
    benchmark::DoNotOptimize(read);
  }
  set_counters(state);
}
BENCHMARK(BM_ReadThreadFromValue)->Unit(benchmark::kMillisecond);

// What the connection does with the answer line: parse it, then read it.
void BM_ParseAndReadThread(benchmark::State& state) {
  for (auto _ : state) {
    auto read = ThreadReadResponse::deserialize(Json::parse(answer_text()));
    if (!read) state.SkipWithError(read.error().text.c_str());
    benchmark::DoNotOptimize(read);
  }
  set_counters(state);
}
BENCHMARK(BM_ParseAndReadThread)->Unit(benchmark::kMillisecond);

// Reading every item of every turn, as loading the thread into a timeline does.
void BM_ReadItemsOfThread(benchmark::State& state) {
  auto read = ThreadReadResponse::deserialize(Json::parse(answer_text()));
  if (!read) {
    state.SkipWithError(read.error().text.c_str());
    return;
  }
  const Thread& thread = read->thread;
  for (auto _ : state) {
    std::size_t kinds = 0;
    for (const auto& turn : thread.turns) {
      for (const Json& item : turn.items) {
        auto parsed = parse_thread_item(item);
        if (parsed) kinds += parsed->value.index();
      }
    }
    benchmark::DoNotOptimize(kinds);
  }
  set_counters(state);
}
BENCHMARK(BM_ReadItemsOfThread)->Unit(benchmark::kMillisecond);

}  // namespace
