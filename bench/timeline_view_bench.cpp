// The conversation timeline of the main window at 1920 × 1080, as the toolkit builds, lays
// out and paints it: a stored session of 5,000 entries (Markdown answers, commands with
// output, diffs, reasoning and the other kinds). Targets: opening it to the first painted
// frame under 50 ms of CPU (reading the timeline excluded); a steady scrolling frame under
// 4 ms; 10,000 answer deltas a second drawn at 60 frames a second under 10 % of one core; an
// idle finished session draws no frame in 10 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/workspace/testing_sample_conversation.h"
#include "bench/workspace_page.h"

namespace {

using kestrov_ide::workspace::SessionState;
using kestrov_ide::workspace::Workspace;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::Timeline;
using Item = kestrov_ide_engine::timeline::TimelineItem;

// Sample turns hold 16 entries each: 313 of them make about 5,000.
constexpr int SAMPLE_TURNS = 313;

Timeline long_timeline() {
  Timeline timeline("thr");
  for (int n = 1; n <= SAMPLE_TURNS; ++n)
    kestrov_ide::workspace::testing::add_sample_turn(timeline, n);
  return timeline;
}

// The main window of a core project with no session shown yet.
class TimelinePage : public bench_pages::WorkspacePage {
 public:
  TimelinePage() {
    if (!opened()) return;
    update([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = home().path();
    });
    draw();
  }

  // Shows `timeline` as the session "thr".
  void show(Timeline timeline) {
    update([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      SessionState session("thr");
      session.timeline = std::move(timeline);
      ws.sessions_.insert_or_assign("thr", std::move(session));
      ws.current_session_ = "thr";
      ++ws.timeline_generation_;
      cx.notify();
    });
  }
  void hide() {
    update([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.current_session_.reset();
      ws.sessions_.erase("thr");
      cx.notify();
    });
  }
  void event(EngineEvent event) {
    update([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.handle_engine_event(std::move(event), cx);
    });
  }
};

// From a session being shown to its first painted frame; the timeline itself is read
// before the clock runs.
void BM_OpenA5000EntrySession(benchmark::State& state) {
  TimelinePage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  for (auto _ : state) {
    state.PauseTiming();
    Timeline timeline = long_timeline();
    page.hide();
    page.draw();
    state.ResumeTiming();
    page.show(std::move(timeline));
    page.draw();
  }
}
BENCHMARK(BM_OpenA5000EntrySession)->Unit(benchmark::kMillisecond)->Iterations(10);

// The wheel turned over the conversation, one notch a frame, up from the bottom.
void BM_ScrollFrame(benchmark::State& state) {
  TimelinePage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  page.show(long_timeline());
  page.draw();
  int frame = 0;
  for (auto _ : state) {
    // Up through a few screens, then back down, so rows come and go as they do when reading.
    const float step = (frame++ / 200) % 2 == 0 ? 3.0f : -3.0f;
    page.app().simulate_scroll(page.handle(), {960, 500}, toolkit::ScrollDelta::lines({0, step}));
    page.draw();
  }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// One second of a fast answer: 10,000 deltas, a frame every 167 of them. The CPU of the
// whole second is reported; the target is 100 ms (10 % of a core).
void BM_StreamingSecond(benchmark::State& state) {
  TimelinePage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  Timeline timeline = long_timeline();
  timeline.apply_event(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "live"});
  page.show(std::move(timeline));
  page.event(EngineEvent::ItemUpdated{.item = Item::Agent{.text = "Streaming "},
                                      .thread_id = "thr",
                                      .turn_id = "live",
                                      .item_id = "live-answer",
                                      .completed = false});
  page.draw();
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) {
      for (int i = 0; i < 167; ++i)
        page.event(EngineEvent::TextDelta{.thread_id = "thr",
                                          .item_id = "live-answer",
                                          .delta = i % 12 == 11 ? "word\n\n" : "word "});
      page.draw();
    }
  }
}
BENCHMARK(BM_StreamingSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames drawn once a finished session settled, in ten seconds of the virtual clock.
void BM_IdleFinishedSessionFrames(benchmark::State& state) {
  TimelinePage page;
  if (!page.opened()) return state.SkipWithError("the window did not open");
  page.show(long_timeline());
  page.draw();
  page.draw();
  std::size_t extra = 0;
  for (auto _ : state) extra += page.frames_in_ten_seconds();
  state.counters["frames_in_10s"] =
      benchmark::Counter(static_cast<double>(extra), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFinishedSessionFrames)->Iterations(3);

}  // namespace
