// What the gallery's kit page costs on a machine without a GPU, drawn as the program draws
// it: built from the kit with the app's theme, laid out and painted by the toolkit, and drawn
// by the renderer (icons from the app's asset source) into a window of SDL's offscreen
// driver (EGL on Mesa's software renderer, which rasterises on the CPU).
//
// - Start to first frame: the platform started, the app made with its fonts and assets,
//   the theme applied and the page's window opened, until its first frame is drawn; as
//   time on the wall, with the process's CPU beside it. It runs first: the first start in
//   the process also loads the GL driver, and `cold_ms` is that one alone.
// - A changed frame: the page built, laid out and painted anew and every pixel drawn again.
// - A steady frame: the page built, laid out and painted anew; nothing differs, so the
//   renderer finds nothing to draw.
// - The appearance switch: light to dark (the mode set, the app's theme applied), until the
//   next frame is drawn.
// The frames give three figures each in milliseconds of CPU: the toolkit's (UI thread), the
// renderer's (UI thread, finding the damage included) and the whole process's (all threads,
// the rasteriser's included, from getrusage), waiting with glFinish until it is drawn.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "app/kit/app_theme.h"
#include "app/kit/assets/embedded_assets.h"
#include "app/kit/builtin_fonts.h"
#include "app/kit/motion.h"
#include "bench/bench_window.h"
#include "bench/frame_cost.h"
#include "testing/gallery/gallery_page.h"
#include "toolkit/app/application.h"
#include "toolkit/app/test_app.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "widgets/theme/theme.h"

namespace {

using namespace toolkit;
namespace kit = kestrov_ide::kit;
using namespace bench_frames;
using kestrov_gallery::GalleryPage;

double wall_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const GalleryPage& gallery_page(std::string_view name) {
  for (const GalleryPage& page : kestrov_gallery::gallery_pages()) {
    if (page.name == name) return page;
  }
  std::abort();
}

// The page's root view, as the gallery program has it.
struct PageView {
  const GalleryPage* page;
  AnyElement render(Window& window, Context<PageView>& cx) { return page->build(window, cx); }
};

// The app's look as start-up sets it: the built-in fonts named, the palette painted over
// the library's theme, in `mode`.
void apply_theme(App& app, widgets::ThemeMode mode) {
  kit::BUILTIN_FONTS_LOADED = true;
  widgets::install_theme(app);
  widgets::set_theme_mode(app, mode);
  kit::apply_app_theme(app);
}

// Spinners and shimmers draw one known frame, so a steady page stays steady.
void hold_motion_still() {
  kit::fix_motion_clock(1.25);
}

// One start of the page's window on the desktop platform, as the program starts: returns
// the wall time and the process's CPU in milliseconds until its first frame is drawn.
struct StartCost {
  double wall = 0, process = 0;
};
std::optional<StartCost> start_once(benchmark::State& state, const GalleryPage& page) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  double wall_start = wall_ms();
  double process_start = process_ms();
  auto platform = sdl::SdlPlatform::create();
  if (!platform) {
    state.SkipWithError(platform.error().text.c_str());
    return std::nullopt;
  }
  std::optional<StartCost> cost;
  Application(*platform).with_assets(kit::app_asset_source()).run([&](App& cx) {
    apply_theme(cx, widgets::ThemeMode::Light);
    auto opened = cx.open_window<PageView>(
        WindowOptions().bounds({{0, 0}, page.size}),
        [&page](Window&, App& app) { return app.new_entity(PageView{&page}); });
    if (!opened) {
      state.SkipWithError(opened.error().text.c_str());
      cx.quit();
      return;
    }
    // The platform paints the window with the renderer. The frame's callbacks run before
    // the renderer draws it: what is posted from there runs once it has been drawn and shown.
    (void)cx.update_window(*opened, [&](Window& shown, App&) {
      shown.on_next_frame([&](Window&, App& app) {
        app.to_async().post([&](App& app) {
          glFinish();
          cost = StartCost{wall_ms() - wall_start, process_ms() - process_start};
          app.quit();
        });
      });
    });
  });
  return cost;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  hold_motion_still();
  const GalleryPage& page = gallery_page("kit");
  static std::optional<double> cold;
  StartCost total;
  std::size_t starts = 0;
  for (auto _ : state) {
    auto cost = start_once(state, page);
    if (!cost) return;
    if (!cold) cold = cost->wall;
    state.SetIterationTime(cost->wall / 1e3);
    total.wall += cost->wall;
    total.process += cost->process;
    ++starts;
  }
  state.counters["wall_ms"] = total.wall / static_cast<double>(starts);
  state.counters["process_ms"] = total.process / static_cast<double>(starts);
  state.counters["cold_ms"] = *cold;
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The page in a headless app (the toolkit's side) and a desktop window of the offscreen
// driver that draws what the app's window painted (the renderer's side).
class Bench {
 public:
  static std::unique_ptr<Bench> open(benchmark::State& state, const GalleryPage& page) {
    auto desktop = DesktopWindow::open(state, page.size);
    if (!desktop) return nullptr;
    return std::unique_ptr<Bench>(new Bench(page, std::move(desktop)));
  }

  // Opens the page in the light appearance and draws its first frame.
  FrameCost first_frame() {
    return desktop_->measure(app_, view_, [&] {
      apply_theme(app_, widgets::ThemeMode::Light);
      view_ = app_.open_window<PageView>(
          [this](Window&, App& cx) { return cx.new_entity(PageView{&page_}); },
          WindowOptions().bounds({{0, 0}, page_.size}));
    });
  }

  // Builds the page anew and draws the frame; every pixel again when `everything`.
  FrameCost rebuilt_frame(bool everything) {
    desktop_->draw_everything(everything);
    return desktop_->measure(app_, view_, [&] {
      (void)view_->update(app_, [](PageView&, Window&, Context<PageView>& cx) { cx.notify(); });
      app_.draw_windows();
    });
  }

  // Sets the appearance as the settings do and draws the frame that follows.
  FrameCost appearance_frame(widgets::ThemeMode mode) {
    desktop_->draw_everything(false);
    return desktop_->measure(app_, view_, [&] {
      widgets::set_theme_mode(app_, mode);
      kit::apply_app_theme(app_);
      app_.draw_windows();
    });
  }

  // Draws the page again once the pictures its first frame asked for are decoded (icons
  // are rasterised at once; pictures are decoded away from the UI thread).
  void settle() {
    if (auto* renderer = desktop_->renderer()) renderer->finish_pictures();
    rebuilt_frame(true);
  }

  std::size_t frames_drawn() const { return desktop_->frames_drawn(); }

 private:
  Bench(const GalleryPage& page, std::unique_ptr<DesktopWindow> desktop)
      : page_(page), desktop_(std::move(desktop)) {
    desktop_->draw_for(app_, assets_.get());
  }

  const GalleryPage& page_;
  TestApp app_;
  std::shared_ptr<AssetSource> assets_ = kit::app_asset_source();
  std::unique_ptr<DesktopWindow> desktop_;
  std::optional<WindowHandle<PageView>> view_;
};

// Measures `frame(bench)` on the kit page once it drew its first frame and one more
// (text measured, icons rasterised, pictures decoded); the frames the renderer drew are
// counted.
template <class Frame>
void run_frames(benchmark::State& state, Frame frame) {
  hold_motion_still();
  auto bench = Bench::open(state, gallery_page("kit"));
  if (!bench) return;
  bench->first_frame();
  bench->settle();
  std::size_t drawn_before = bench->frames_drawn();
  FrameCost total;
  std::size_t frames = 0;
  for (auto _ : state) {
    FrameCost cost = frame(*bench);
    state.SetIterationTime(cost.process / 1e3);
    total += cost;
    ++frames;
  }
  report(state, total, frames);
  state.counters["frames_drawn"] =
      static_cast<double>(bench->frames_drawn() - drawn_before) / static_cast<double>(frames);
}

void BM_KitPage_ChangedFrame(benchmark::State& state) {
  run_frames(state, [](Bench& bench) { return bench.rebuilt_frame(true); });
}
BENCHMARK(BM_KitPage_ChangedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KitPage_SteadyFrame(benchmark::State& state) {
  run_frames(state, [](Bench& bench) { return bench.rebuilt_frame(false); });
}
BENCHMARK(BM_KitPage_SteadyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Light to dark, measured; the way back to light before each is not (its frame is
// drawn, so `frames_drawn` counts two).
void BM_KitPage_AppearanceSwitch(benchmark::State& state) {
  run_frames(state, [](Bench& bench) {
    bench.appearance_frame(widgets::ThemeMode::Light);
    return bench.appearance_frame(widgets::ThemeMode::Dark);
  });
}
BENCHMARK(BM_KitPage_AppearanceSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
