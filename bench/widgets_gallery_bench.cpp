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
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>

#include "app/kit/app_theme.h"
#include "app/kit/assets/embedded_assets.h"
#include "app/kit/builtin_fonts.h"
#include "app/kit/motion.h"
#include "bench/frame_cost.h"
#include "testing/gallery/gallery_page.h"
#include "toolkit/app/application.h"
#include "toolkit/app/test_app.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/renderer/window_painter.h"
#include "toolkit/scene/display_list.h"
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
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto platform = sdl::SdlPlatform::create();
    if (!platform) {
      state.SkipWithError(platform.error().text.c_str());
      return nullptr;
    }
    auto desktop = (*platform)->open_window(WindowOptions().bounds({{0, 0}, page.size}));
    if (!desktop) {
      state.SkipWithError(desktop.error().text.c_str());
      return nullptr;
    }
    return std::unique_ptr<Bench>(new Bench(page, std::move(*platform), std::move(*desktop)));
  }

  // Opens the page in the light appearance and draws its first frame.
  FrameCost first_frame() {
    return measure([&] {
      apply_theme(app_, widgets::ThemeMode::Light);
      view_ = app_.open_window<PageView>(
          [this](Window&, App& cx) { return cx.new_entity(PageView{&page_}); },
          WindowOptions().bounds({{0, 0}, page_.size}));
    });
  }

  // Builds the page anew and draws the frame; every pixel again when `everything`.
  FrameCost rebuilt_frame(bool everything) {
    draw_everything_ = everything;
    return measure([&] {
      (void)view_->update(app_, [](PageView&, Window&, Context<PageView>& cx) { cx.notify(); });
      app_.draw_windows();
    });
  }

  // Sets the appearance as the settings do and draws the frame that follows.
  FrameCost appearance_frame(widgets::ThemeMode mode) {
    draw_everything_ = false;
    return measure([&] {
      widgets::set_theme_mode(app_, mode);
      kit::apply_app_theme(app_);
      app_.draw_windows();
    });
  }

  // Draws the page again once the pictures its first frame asked for are decoded (icons
  // are rasterised at once; pictures are decoded away from the UI thread).
  void settle() {
    if (renderer_) renderer_->finish_pictures();
    rebuilt_frame(true);
  }

  std::size_t frames_drawn() const { return frames_drawn_; }

 private:
  Bench(const GalleryPage& page, std::shared_ptr<Platform> platform,
        std::unique_ptr<PlatformWindow> desktop)
      : page_(page), platform_(std::move(platform)), desktop_(std::move(desktop)) {
    window().set_keeping_painter([this](const DisplayList&, Size pixels, float scale,
                                        const sdl::SdlWindow::Drawable& drawable) {
      if (!renderer_)
        renderer_ = std::move(*gl::Renderer::create(app_->text_system().fonts(), assets_.get()));
      double start = thread_ms();
      frames_.draw(*renderer_, *shown_, pixels, scale, drawable, draw_everything_);
      renderer_ms_ += thread_ms() - start;
      ++frames_drawn_;
      return true;
    });
  }

  sdl::SdlWindow& window() { return static_cast<sdl::SdlWindow&>(*desktop_); }

  // Runs the toolkit's part, then hands its display list to the desktop window when it
  // painted a new one, draws it and waits until the rasteriser is done.
  template <class Step>
  FrameCost measure(Step step) {
    double process_start = process_ms();
    double toolkit_start = thread_ms();
    step();
    double toolkit = thread_ms() - toolkit_start;
    renderer_ms_ = 0;
    const DisplayList* painted = nullptr;
    std::size_t presented = app_.window(*view_).frames_presented();
    if (presented != presented_) {
      presented_ = presented;
      (void)view_->update(
          app_, [&](PageView&, Window& w, Context<PageView>&) { painted = &w.display_list(); });
    }
    if (painted) {
      shown_ = painted;
      window().present(*painted);
      window().request_frame();
      window().draw_if_requested();
      glFinish();
    }
    return {toolkit, renderer_ms_, process_ms() - process_start};
  }

  const GalleryPage& page_;
  TestApp app_;
  std::shared_ptr<AssetSource> assets_ = kit::app_asset_source();
  std::shared_ptr<Platform> platform_;
  std::unique_ptr<PlatformWindow> desktop_;
  std::unique_ptr<gl::Renderer> renderer_;
  std::optional<WindowHandle<PageView>> view_;
  const DisplayList* shown_ = nullptr;
  gl::DamagedFrames frames_;
  bool draw_everything_ = false;
  std::size_t presented_ = 0;
  double renderer_ms_ = 0;
  std::size_t frames_drawn_ = 0;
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
