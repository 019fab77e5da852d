// The session timeline under a running turn: streamed deltas of an answer, reasoning and
// command output, applied one by one (alone, and after mapping the core's notification),
// and opening a stored session of 5,000 turns.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/conversation/timeline.h"
#include "engine/mapping/core_notification_mapping.h"

namespace {

using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::timeline::TimelineItem;
using kestrov_ide_engine::timeline::TurnRecord;

const std::string THREAD = "thread-1";

// A timeline with some history and a turn whose answer, reasoning and command are open.
Timeline running_turn() {
  Timeline timeline(THREAD);
  for (int i = 0; i < 200; ++i) {
    timeline.apply_event(EngineEvent::ItemUpdated{TimelineItem::Agent{"earlier answer"}, THREAD,
                                                  "old", "old-" + std::to_string(i), true});
  }
  timeline.apply_event(EngineEvent::TurnStarted{THREAD, "t1"});
  timeline.apply_event(EngineEvent::ItemUpdated{TimelineItem::Command{.command = "cargo build"},
                                                THREAD, "t1", "cmd", false});
  return timeline;
}

// Deltas in the proportions of a busy turn: answer text, reasoning and command output.
std::vector<EngineEvent> delta_stream() {
  std::vector<EngineEvent> events;
  for (int i = 0; i < 300; ++i) {
    events.push_back(EngineEvent::TextDelta{THREAD, "answer", "some words of the answer "});
    events.push_back(EngineEvent::ReasoningDelta{THREAD, "reasoning", "a thought ", 0});
    events.push_back(EngineEvent::CommandOutputDelta{THREAD, "cmd", "   Compiling crate v1.0.0\n"});
  }
  return events;
}

void BM_ApplyDeltas(benchmark::State& state) {
  const std::vector<EngineEvent> events = delta_stream();
  const Timeline start = running_turn();
  Timeline timeline = start;
  std::int64_t batches = 0;
  for (auto _ : state) {
    for (const EngineEvent& event : events) benchmark::DoNotOptimize(timeline.apply_event(event));
    // Keep the texts at the length of one long answer rather than growing without end (and
    // the command's output below its cap, which the next benchmark measures).
    if (++batches % 16 == 0) {
      state.PauseTiming();
      timeline = start;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(events.size()));
}
BENCHMARK(BM_ApplyDeltas);

// A command that prints without end: at the cap every delta also drops as many bytes
// from the front of the kept output.
void BM_CommandOutputAtLimit(benchmark::State& state) {
  Timeline timeline = running_turn();
  const std::string line = "   Compiling crate v1.0.0\n";
  for (int i = 0; i < 12000; ++i)
    timeline.apply_event(EngineEvent::CommandOutputDelta{THREAD, "cmd", line});
  const EngineEvent delta = EngineEvent::CommandOutputDelta{THREAD, "cmd", line};
  for (auto _ : state) benchmark::DoNotOptimize(timeline.apply_event(delta));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandOutputAtLimit);

// The whole path of a delta on the UI side of the channel: the core's notification mapped
// into an event, then applied.
void BM_MapAndApplyDeltas(benchmark::State& state) {
  using kestrov_kernel::Json;
  const std::vector<std::pair<std::string, Json>> notifications = {
      {"item/agentMessage/delta",
       {{"threadId", THREAD}, {"turnId", "t1"}, {"itemId", "answer"}, {"delta", "some words "}}},
      {"item/reasoning/textDelta",
       {{"threadId", THREAD},
        {"itemId", "reasoning"},
        {"delta", "a thought "},
        {"summaryIndex", 0}}},
      {"item/commandExecution/outputDelta",
       {{"threadId", THREAD}, {"itemId", "cmd"}, {"delta", "   Compiling crate\n"}}},
  };
  const Timeline start = running_turn();
  Timeline timeline = start;
  std::int64_t batches = 0;
  for (auto _ : state) {
    if (++batches % 10000 == 0) {
      state.PauseTiming();
      timeline = start;
      state.ResumeTiming();
    }
    for (const auto& [method, params] : notifications)
      for (const EngineEvent& event :
           kestrov_ide_engine::mapping::map_core_notification(1, method, params))
        benchmark::DoNotOptimize(timeline.apply_event(event));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(notifications.size()));
}
BENCHMARK(BM_MapAndApplyDeltas);

void BM_FromTurns5000(benchmark::State& state) {
  std::vector<TurnRecord> turns;
  for (int i = 0; i < 5000; ++i) {
    const std::string id = std::to_string(i);
    turns.push_back(TurnRecord{
        .started_at = 1000,
        .completed_at = 1010,
        .id = "turn-" + id,
        .items = {{"u-" + id, TimelineItem::User{"please fix the failing test " + id, {}}},
                  {"r-" + id, TimelineItem::Reasoning{{"looking at the test"}}},
                  {"c-" + id,
                   TimelineItem::Command{.command = "make test", .output = std::string(400, 'o')}},
                  {"a-" + id, TimelineItem::Agent{"Fixed: the test now passes."}}},
    });
  }
  for (auto _ : state) {
    std::vector<TurnRecord> copy = turns;
    benchmark::DoNotOptimize(Timeline::from_turns(THREAD, std::move(copy)));
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FromTurns5000)->Unit(benchmark::kMillisecond);

}  // namespace
