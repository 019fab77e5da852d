// Reading and writing a large state.json: hundreds of projects, the full 300 session
// preferences and long maps.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/settings/persisted_ui_state.h"
#include "app/settings/state_saver.h"

namespace {

using kestrov_ide::settings::AccountEntry;
using kestrov_ide::settings::PersistedUiState;
using kestrov_ide::settings::PromptPreset;
using kestrov_ide::settings::SessionPref;

PersistedUiState large_state() {
  PersistedUiState s;
  for (int i = 0; i < 600; ++i) {
    std::string project = "/home/user/work/clients/project-" + std::to_string(i);
    s.projects.push_back(project);
    s.expanded.push_back(project + "/src");
    s.project_accounts[project] = i % 3 == 0 ? "main" : "a" + std::to_string(2 + i % 4);
    s.session_titles["thread-" + std::to_string(i * 7919)] =
        "Sửa lỗi đăng nhập số " + std::to_string(i);
    s.session_modes["thread-" + std::to_string(i * 7919)] = i % 2 ? "plan" : "ask";
  }
  for (int i = 0; i < 300; ++i) {
    std::string key = "thread-" + std::to_string(i * 104729);
    s.session_prefs[key] =
        SessionPref{"kestrov-large-" + std::to_string(i % 5), "high", i % 2 == 0};
    s.session_prefs_order.push_back(key);
    s.session_pins.push_back(key);
  }
  for (int i = 0; i < 40; ++i) {
    s.keys["shortcut." + std::to_string(i)] =
        "ctrl-shift-" + std::string(1, static_cast<char>('a' + i % 26));
    s.fast_models["model-" + std::to_string(i)] = i % 2 == 0;
    s.effort_models["model-" + std::to_string(i)] = "medium";
    s.prompt_presets.push_back(PromptPreset{"p" + std::to_string(i), "Preset " + std::to_string(i),
                                            std::string(400, 'x')});
  }
  for (int i = 0; i < 6; ++i)
    s.accounts.push_back(AccountEntry{i == 0 ? "main" : "a" + std::to_string(i + 1), "Name",
                                      "user@example.com", 12.5 * i, "USD"});
  s.side_width = 287.5f;
  s.window_size = std::pair(1440.0f, 900.0f);
  s.chat_system_prompt = std::string(4000, 'y');
  return s;
}

void BM_StateFromJson(benchmark::State& state) {
  const std::string text = kestrov_ide::settings::state_file_text(large_state());
  for (auto _ : state) {
    auto parsed = PersistedUiState::from_json(text);
    if (!parsed) state.SkipWithError(parsed.error().message.c_str());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StateFromJson);

void BM_StateToJsonText(benchmark::State& state) {
  const PersistedUiState record = large_state();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = record.to_json().dump(2);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_StateToJsonText);

// What a save costs the UI thread: one copy of the record.
void BM_StateCopy(benchmark::State& state) {
  const PersistedUiState record = large_state();
  for (auto _ : state) {
    PersistedUiState copy = record;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_StateCopy);

}  // namespace
