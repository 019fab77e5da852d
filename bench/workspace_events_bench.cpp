// The window's engine-event handler on its hot roads: a streamed text delta for the shown
// session (many a second while an answer streams), and a session's new id with many
// sessions open (every place that holds the id is walked). Also the UI thread's part of
// sending a prompt, which runs between two frames when the user presses Enter.
#include <benchmark/benchmark.h>

#include <string>
#include <type_traits>

#include "app/settings/state_saver.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/async/io_runtime.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"

namespace {

using kestrov_ide::workspace::open_workspace_window_build;
using kestrov_ide::workspace::SessionState;
using kestrov_ide::workspace::StartRequest;
using kestrov_ide::workspace::Workspace;
using kestrov_ide::workspace::WorkspaceStartData;
using kestrov_ide_engine::api::EngineEvent;

// A window without a core whose update runs `body(ws, cx)` or `body(ws, window, cx)` once.
template <class F>
void with_workspace(F&& body) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env({{"KESTROV_HOME", home.path().c_str()}});
  toolkit::TestApp app;
  StartRequest start;
  start.stores_folder = home.path() / "ide";
  auto opened = open_workspace_window_build(toolkit::WindowOptions().bounds({{0, 0}, {1200, 800}}),
                                            app, WorkspaceStartData{.start = std::move(start)});
  if (!opened) return;
  app.run_until_parked();
  (void)opened->update(app, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    if constexpr (std::is_invocable_v<F&, Workspace&, Workspace::Cx&>) {
      body(ws, cx);
    } else {
      body(ws, window, cx);
    }
    return 0;
  });
}

void BM_TextDeltaOnTheShownSession(benchmark::State& state) {
  with_workspace([&](Workspace& ws, Workspace::Cx& cx) {
    ws.sessions_.emplace("thr", SessionState("thr"));
    ws.current_session_ = "thr";
    ws.handle_engine_event(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"}, cx);
    for (auto _ : state) {
      ws.handle_engine_event(
          EngineEvent::TextDelta{.thread_id = "thr", .item_id = "a1", .delta = "word "}, cx);
    }
  });
}
BENCHMARK(BM_TextDeltaOnTheShownSession);

void BM_ThreadIdChangedWithManySessions(benchmark::State& state) {
  with_workspace([&](Workspace& ws, Workspace::Cx& cx) {
    for (int i = 0; i < state.range(0); ++i) {
      const std::string key = "session-" + std::to_string(i);
      ws.sessions_.emplace(key, SessionState(key));
      ws.attention_marks_[key] = false;
    }
    ws.current_session_ = "session-500";
    bool renamed = false;
    for (auto _ : state) {
      const std::string from = renamed ? "session-500-final" : "session-500";
      const std::string to = renamed ? "session-500" : "session-500-final";
      ws.handle_engine_event(EngineEvent::ThreadIdChanged{.thread_id = from, .new_thread_id = to},
                             cx);
      renamed = !renamed;
    }
  });
}
BENCHMARK(BM_ThreadIdChangedWithManySessions)->Arg(1000);

// A prompt to the shown core session: the checks, the composer, the local entry, the
// session's preferences (handed to the state saver) and the spawn of the send task, which
// fails later without a core.
void BM_SendPromptOnTheUiThread(benchmark::State& state) {
  kestrov_kernel::IoRuntime io{1, "bench-io"};
  kestrov_ide::settings::StateSaver saver(io);
  kestrov_ide::settings::ProcessStateSaver registered(saver);
  with_workspace([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.engine_kind_ = kestrov_ide_engine::api::EngineKind::Core;
    ws.current_folder_ = "/tmp";
    ws.sessions_.emplace("thr", SessionState("thr"));
    ws.current_session_ = "thr";
    for (auto _ : state) {
      ws.send_prompt("fix the failing test", std::nullopt, std::nullopt, window, cx);
      // The session is free again for the next prompt.
      ws.sessions_.at("thr").in_flight.reset();
    }
  });
}
BENCHMARK(BM_SendPromptOnTheUiThread);

}  // namespace
