// The busy widgets' share of the window's frames. One animated frame of a page with a
// busy chip and a loading card (what each display refresh costs while they show), and
// the frames the window draws over two seconds of a 60 Hz display: with a spinner on
// screen (one per refresh), once it is gone, while the window is inactive, and idle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/kit/busy.h"
#include "app/kit/frame_observer.h"
#include "app/kit/motion.h"
#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace {

using namespace toolkit;
namespace kit = kestrov_ide::kit;

struct Page {
  bool busy = true;
  AnyElement render(Window&, Context<Page>& cx) {
    Div& column = div().flex().flex_col().gap(px(12)).padding(px(16)).size_full();
    if (!busy) return column.child(div().id("done").child("Everything is up to date."));
    return column.child(kit::status_chip("sync", "Đang đồng bộ phiên…", cx))
        .child(kit::loading_card("usage-load", "Đang tải số liệu sử dụng…", 4, cx));
  }
};

WindowHandle<Page> open_page(TestApp& app) {
  auto window = app.open_window<Page>([](Window&, App& cx) { return cx.new_entity(Page{}); },
                                      WindowOptions().bounds({{0, 0}, {1024, 768}}));
  (void)window.update(app, [](Page&, Window& w, Context<Page>& cx) {
    kit::install_frame_observer(w);
    cx.notify();
  });
  app.draw_windows();
  return window;
}

std::size_t frames_drawn(TestApp& app, WindowHandle<Page> window) {
  return *window.update(app, [](Page&, Window& w, Context<Page>&) { return w.frames_drawn(); });
}

// Frames drawn over two seconds of display refreshes at 60 Hz.
std::size_t frames_in_two_seconds(TestApp& app, WindowHandle<Page> window) {
  const std::size_t before = frames_drawn(app, window);
  for (int refresh = 0; refresh < 120; ++refresh) {
    app.advance_clock(std::chrono::microseconds(16667));
    app.draw_windows();
  }
  return frames_drawn(app, window) - before;
}

void BM_BusyPageAnimatedFrame(benchmark::State& state) {
  TestApp app;
  auto window = open_page(app);
  for (auto _ : state) {
    // The observer asked for this frame after the last one: nothing else notifies.
    app.draw_windows();
  }
  if (frames_drawn(app, window) < static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("frames were skipped");
}
BENCHMARK(BM_BusyPageAnimatedFrame)->Unit(benchmark::kMicrosecond);

void BM_FramesOverTwoSeconds(benchmark::State& state) {
  std::size_t spinning = 0, gone = 0, inactive = 0;
  for (auto _ : state) {
    TestApp app;
    auto window = open_page(app);
    spinning = frames_in_two_seconds(app, window);

    kit::animations_paused = true;
    (void)window.update(app, [](Page&, Window&, Context<Page>& cx) { cx.notify(); });
    app.draw_windows();
    inactive = frames_in_two_seconds(app, window);
    kit::animations_paused = false;

    (void)window.update(app, [](Page& page, Window&, Context<Page>& cx) {
      page.busy = false;
      cx.notify();
    });
    app.draw_windows();
    gone = frames_in_two_seconds(app, window);
  }
  state.counters["frames_spinner_shown"] = static_cast<double>(spinning);
  state.counters["frames_window_inactive"] = static_cast<double>(inactive);
  state.counters["frames_spinner_gone"] = static_cast<double>(gone);
}
BENCHMARK(BM_FramesOverTwoSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
