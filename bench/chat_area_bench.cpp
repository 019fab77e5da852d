// The session page with the composer at its fullest, as the toolkit builds, lays out and
// paints it at 1920 × 1080: a running turn, a queue of five, the slash popup open and every
// toolbar item. Targets: a frame under 1 ms of CPU; a keystroke with the popup open, to
// the painted frame, under 2 ms; no extra frame while the width stays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/workspace_page.h"

namespace {

using kestrov_ide::workspace::SessionState;
using kestrov_ide::workspace::Workspace;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;

// A main window showing a core session whose turn runs, five prompts queued behind it and
// "/re" typed in the composer.
class BusySessionPage : public bench_pages::WorkspacePage {
 public:
  BusySessionPage() {
    if (!opened()) return;
    update([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = home().path();
      ws.sessions_.emplace("thr", SessionState("thr"));
      ws.current_session_ = "thr";
      ws.handle_engine_event(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"}, cx);
      for (int i = 1; i <= 5; ++i) {
        const std::string text = "Queued prompt number " + std::to_string(i);
        ws.enqueue_prompt({.session_key = "thr", .text = text, .display_text = text}, cx);
      }
      set_composer(ws, "/re", cx);
    });
    draw();
  }

  static void set_composer(Workspace& ws, const std::string& text, Workspace::Cx& cx) {
    ws.composer_input_.update(
        cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.set_text(text, icx);
        });
  }
};

void BM_SessionPageFrame(benchmark::State& state) {
  BusySessionPage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  for (auto _ : state) {
    page.update([](Workspace&, toolkit::Window&, Workspace::Cx& cx) { cx.notify(); });
    page.draw();
  }
}
BENCHMARK(BM_SessionPageFrame)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeWithTheSlashPopupOpen(benchmark::State& state) {
  BusySessionPage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    page.update([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      BusySessionPage::set_composer(ws, longer ? "/rev" : "/re", cx);
    });
    page.draw();
  }
}
BENCHMARK(BM_KeystrokeWithTheSlashPopupOpen)->Unit(benchmark::kMicrosecond);

// Frames drawn after the page settled, in ten seconds of the virtual clock. The page's turn
// runs, so its status line and queue bar spin and every draw is a frame; a finished session
// draws none (timeline_view_bench).
void BM_IdleSessionPageFrames(benchmark::State& state) {
  BusySessionPage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  page.draw();
  page.draw();
  std::size_t extra = 0;
  for (auto _ : state) extra += page.frames_in_ten_seconds();
  state.counters["frames_in_10s"] =
      benchmark::Counter(static_cast<double>(extra), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleSessionPageFrames)->Iterations(3);

}  // namespace
