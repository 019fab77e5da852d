// What a frame of a long conversation costs on a machine without a GPU: the 1920×1080 page
// of 5,000 entries and 1,000 sessions, laid out and painted by the toolkit and drawn by the
// renderer into a window of SDL's offscreen driver (EGL on Mesa's software renderer, which
// rasterises on the CPU). Four cases: the first frame, a steady page (nothing changed), a
// word streamed into the last answer, and a scroll by 100 px. Each gives three figures per
// frame in milliseconds of CPU: the toolkit's (UI thread), the renderer's (UI thread, finding
// the damage included, as the window painter does) and the whole process's (all threads,
// the rasteriser's included, from getrusage), waiting with glFinish until it is drawn.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_window.h"
#include "bench/conversation_page.h"
#include "bench/frame_cost.h"
#include "toolkit/app/test_app.h"

namespace {

using namespace toolkit;
using namespace bench_pages;
using namespace bench_frames;

constexpr std::size_t ENTRIES = 5000;
constexpr std::size_t SESSIONS = 1000;
constexpr Size PAGE{1920, 1080};

// The proportional set size of this process, in MB.
double pss_mb() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Pss:", 0) == 0) return std::stod(line.substr(4)) / 1024.0;
  }
  return 0;
}

// The page in a headless app (the toolkit's side) and a desktop window of the offscreen
// driver that draws what the app's window painted (the renderer's side).
class Bench {
 public:
  static std::unique_ptr<Bench> open(benchmark::State& state, Kept kept = Kept::InWindow) {
    auto desktop = DesktopWindow::open(state, PAGE);
    if (!desktop) return nullptr;
    return std::unique_ptr<Bench>(new Bench(std::move(desktop), kept));
  }

  // Opens the page and draws its first frame.
  FrameCost first_frame() {
    return desktop_->measure(app_, page_, [&] {
      page_ = app_.open_window<Conversation>(
          [](Window&, App& cx) { return cx.new_entity(make_conversation(ENTRIES, SESSIONS)); },
          WindowOptions().bounds({{0, 0}, PAGE}));
    });
  }

  // Changes the page with `change(conversation)` (nothing when null) and draws a frame.
  template <class Change>
  FrameCost frame(Change change) {
    return desktop_->measure(app_, page_, [&] {
      (void)page_->update(app_, [&](Conversation& c, Window&, Context<Conversation>& cx) {
        if (change(c)) cx.notify();
      });
      app_.draw_windows();
    });
  }

  std::size_t frames_drawn() const { return desktop_->frames_drawn(); }

 private:
  Bench(std::unique_ptr<DesktopWindow> desktop, Kept kept) : desktop_(std::move(desktop)) {
    desktop_->draw_for(app_, &app_->asset_source(), kept);
  }

  TestApp app_;
  std::unique_ptr<DesktopWindow> desktop_;
  std::optional<WindowHandle<Conversation>> page_;
};

void BM_FirstFrame(benchmark::State& state) {
  FrameCost total;
  std::size_t frames = 0;
  for (auto _ : state) {
    auto bench = Bench::open(state);
    if (!bench) return;
    FrameCost cost = bench->first_frame();
    state.SetIterationTime(cost.process / 1e3);
    total += cost;
    ++frames;
  }
  report(state, total, frames);
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs `change` before every measured frame of an open page; the frames it leads to
// are counted (a steady page should draw none).
template <class Change>
void run_frames(benchmark::State& state, Change change, Kept kept = Kept::InWindow) {
  auto bench = Bench::open(state, kept);
  if (!bench) return;
  bench->first_frame();
  bench->frame([](Conversation&) { return true; });  // settles the list's measurements
  std::size_t drawn_before = bench->frames_drawn();
  FrameCost total;
  std::size_t frames = 0;
  for (auto _ : state) {
    FrameCost cost = bench->frame(change);
    state.SetIterationTime(cost.process / 1e3);
    total += cost;
    ++frames;
  }
  report(state, total, frames);
  state.counters["pss_mb"] = pss_mb();
  state.counters["frames_drawn"] =
      static_cast<double>(bench->frames_drawn() - drawn_before) / static_cast<double>(frames);
}

void BM_SteadyFrame(benchmark::State& state) {
  run_frames(state, [](Conversation&) { return false; });
}
BENCHMARK(BM_SteadyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// One more word at the end of the last answer, as a streamed delta brings it.
void BM_StreamedDelta(benchmark::State& state) {
  std::size_t words = 0;
  run_frames(state, [&](Conversation& c) {
    std::size_t last = c.entries.size() - 1;
    while (c.entries[last].kind != Entry::Answer) --last;
    c.entries[last].paragraphs.back() += ' ' + std::string(WORDS[words++ % std::size(WORDS)]);
    c.timeline.remeasure_range(last, last + 1);
    return true;
  });
}
BENCHMARK(BM_StreamedDelta)->UseManualTime()->Unit(benchmark::kMillisecond);

// 100 px up, then back down, as a wheel turn moves the conversation.
void scroll_by_100(benchmark::State& state, Kept kept) {
  bool up = true;
  run_frames(
      state,
      [&](Conversation& c) {
        ScrollHandle handle = c.timeline.scroll_handle();
        handle.set_offset({0, handle.offset().y + (up ? -100.0f : 100.0f)});
        up = !up;
        return true;
      },
      kept);
}
void BM_Scroll100(benchmark::State& state) {
  scroll_by_100(state, Kept::InWindow);
}
BENCHMARK(BM_Scroll100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same where the renderer keeps the window's picture: the scrolled rows are copied
// within it.
void BM_Scroll100KeptPicture(benchmark::State& state) {
  scroll_by_100(state, Kept::InPicture);
}
BENCHMARK(BM_Scroll100KeptPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
