// From asking for a window to its first frame on screen: an empty window of SDL's
// offscreen driver (EGL on Mesa's software renderer) opened, given its context, cleared,
// presented and finished, then closed again. The GL driver stays loaded between windows,
// as it does in the program after its first window.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>

#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"

namespace {

void BM_EmptyWindowToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto platform = toolkit::sdl::SdlPlatform::create();
  if (!platform) {
    state.SkipWithError(platform.error().text.c_str());
    return;
  }
  auto options = toolkit::WindowOptions().bounds({{0, 0}, {1280, 820}});
  for (auto _ : state) {
    auto window = (*platform)->open_window(options);
    if (!window) {
      state.SkipWithError(window.error().c_str());
      return;
    }
    auto& sdl_window = static_cast<toolkit::sdl::SdlWindow&>(**window);
    sdl_window.request_frame();
    sdl_window.draw_if_requested();
    glFinish();
  }
}
BENCHMARK(BM_EmptyWindowToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
