// The renderer's side of the frame benchmarks: a desktop window of SDL's offscreen driver
// (EGL on Mesa's software renderer, which rasterises on the CPU) that draws what a headless
// app's window painted, and the measure of one frame on both sides.
#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>

#include "bench/frame_cost.h"
#include "toolkit/app/test_app.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/renderer/window_painter.h"
#include "toolkit/scene/display_list.h"

namespace bench_frames {

// Where the window's pixels are kept between frames: in the window itself (as SDL's
// offscreen windows keep them), or in the renderer's picture of it, which is copied
// whole onto the cleared window (as for a window system that keeps none).
enum class Kept { InWindow, InPicture };

class DesktopWindow {
 public:
  // Opens the window; skips the benchmark with the reason when it cannot.
  static std::unique_ptr<DesktopWindow> open(benchmark::State& state, toolkit::Size size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto platform = toolkit::sdl::SdlPlatform::create();
    if (!platform) {
      state.SkipWithError(platform.error().text.c_str());
      return nullptr;
    }
    auto desktop = (*platform)->open_window(toolkit::WindowOptions().bounds({{0, 0}, size}));
    if (!desktop) {
      state.SkipWithError(desktop.error().text.c_str());
      return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(
        new DesktopWindow(std::move(*platform), std::move(*desktop)));
  }

  // Draws what `app`'s windows paint, with a renderer made on the first frame (the GL
  // context is current only then) that finds its fonts in `app` and pictures in `assets`.
  void draw_for(toolkit::TestApp& app, const toolkit::AssetSource* assets,
                Kept kept = Kept::InWindow) {
    window().set_keeping_painter([this, &app, assets, kept](
                                     const toolkit::DisplayList&, toolkit::Size pixels, float scale,
                                     const toolkit::sdl::SdlWindow::Drawable& given) {
      toolkit::sdl::SdlWindow::Drawable drawable = given;
      if (kept == Kept::InPicture) {
        const toolkit::sdl::ClearColor& c = drawable.background;
        glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
        drawable.age.reset();
      }
      if (!renderer_)
        renderer_ = std::move(*toolkit::gl::Renderer::create(app->text_system().fonts(), assets));
      // As the window painter does: only where this list paints differently from the
      // last one drawn.
      double start = thread_ms();
      frames_.draw(*renderer_, *shown_, pixels, scale, drawable, draw_everything_);
      renderer_ms_ += thread_ms() - start;
      ++frames_drawn_;
      return true;
    });
  }

  // Whether the frames that follow draw every pixel again.
  void draw_everything(bool everything) { draw_everything_ = everything; }
  // The renderer, once the first frame made it.
  toolkit::gl::Renderer* renderer() { return renderer_.get(); }
  std::size_t frames_drawn() const { return frames_drawn_; }

  // Runs the toolkit's part, then hands the display list of `view`'s window to the desktop
  // window when it painted a new one, draws it and waits until the rasteriser is done.
  template <class View, class Step>
  FrameCost measure(toolkit::TestApp& app, const std::optional<toolkit::WindowHandle<View>>& view,
                    Step step) {
    double process_start = process_ms();
    double toolkit_start = thread_ms();
    step();
    double toolkit = thread_ms() - toolkit_start;
    renderer_ms_ = 0;
    const toolkit::DisplayList* painted = nullptr;
    std::size_t presented = app.window(*view).frames_presented();
    if (presented != presented_) {
      presented_ = presented;
      (void)view->update(app, [&](View&, toolkit::Window& w, toolkit::Context<View>&) {
        painted = &w.display_list();
      });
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

 private:
  DesktopWindow(std::shared_ptr<toolkit::Platform> platform,
                std::unique_ptr<toolkit::PlatformWindow> desktop)
      : platform_(std::move(platform)), desktop_(std::move(desktop)) {}

  toolkit::sdl::SdlWindow& window() { return static_cast<toolkit::sdl::SdlWindow&>(*desktop_); }

  std::shared_ptr<toolkit::Platform> platform_;
  std::unique_ptr<toolkit::PlatformWindow> desktop_;
  std::unique_ptr<toolkit::gl::Renderer> renderer_;
  const toolkit::DisplayList* shown_ = nullptr;
  toolkit::gl::DamagedFrames frames_;
  bool draw_everything_ = false;
  std::size_t presented_ = 0;
  double renderer_ms_ = 0;
  std::size_t frames_drawn_ = 0;
};

}  // namespace bench_frames
