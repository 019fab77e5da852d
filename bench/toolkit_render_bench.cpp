// CPU time the renderer spends on one frame of a busy window: 2,000 rounded boxes with
// borders and 20,000 glyphs, drawn into a real window of SDL's offscreen driver (EGL on
// Mesa's software renderer). The time counted is the renderer's own thread time for
// building and submitting the batches, not the rasterising that follows; the whole
// frame's wall-clock time until drawn is given beside it.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/scene/display_list.h"
#include "toolkit/text/text_system.h"

namespace {

double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

toolkit::DisplayList busy_scene(toolkit::TextSystem& text) {
  using namespace toolkit;
  DisplayList list;
  for (int i = 0; i < 2000; ++i) {
    float x = static_cast<float>(i % 40) * 32, y = static_cast<float>(i / 40) * 16;
    list.push(QuadItem{{{x, y}, {30, 14}},
                       {rgba(0x3366ff, 0.3f), {}},
                       Corners<float>::all(4),
                       Edges<float>::all(1),
                       rgb(0x222222)});
  }
  auto line = text.shape(
      "Tiếng Việt và English: the quick brown fox jumps over the lazy dog 0123456789 — "
      "đường dẫn /src/main.rs dòng 42 · lỗi E0425 không tìm thấy giá trị",
      Font{"Inter"}, 13);
  for (int run = 0; run < 200; ++run) {
    GlyphRunItem item{13, rgb(0x111111), {}};
    float baseline = 14.0f + static_cast<float>(run % 50) * 16;
    float left = static_cast<float>(run / 50) * 320;
    for (int i = 0; i < 100; ++i) {
      const ShapedGlyph& g = line->glyphs[static_cast<std::size_t>(i) % line->glyphs.size()];
      item.glyphs.push_back({g.font, g.id, {left + static_cast<float>(i) * 3, baseline}});
    }
    list.push(std::move(item));
  }
  return list;
}

void BM_RenderBusyFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = toolkit::sdl::SdlPlatform::create();
  if (!platform) {
    state.SkipWithError(platform.error().text.c_str());
    return;
  }
  auto opened = (*platform)->open_window(toolkit::WindowOptions().bounds({{0, 0}, {1280, 820}}));
  if (!opened) {
    state.SkipWithError(opened.error().c_str());
    return;
  }
  auto& window = static_cast<toolkit::sdl::SdlWindow&>(**opened);
  toolkit::TextSystem text;
  toolkit::DisplayList list = busy_scene(text);
  std::unique_ptr<toolkit::gl::Renderer> renderer;
  double spent = 0;
  window.present(list);
  window.set_painter([&](const toolkit::DisplayList& presented, toolkit::Size pixels, float scale) {
    if (!renderer) renderer = std::move(*toolkit::gl::Renderer::create(text.fonts(), nullptr));
    double start = thread_seconds();
    renderer->draw(presented, pixels, scale);
    spent = thread_seconds() - start;
  });
  // The first frame fills the glyph atlas.
  window.request_frame();
  window.draw_if_requested();
  // Also the whole frame until the driver has drawn it (wall clock), which shows stalls
  // the renderer's thread time does not.
  double frame_ms = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    window.request_frame();
    window.draw_if_requested();
    glFinish();
    frame_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(spent);
  }
  state.counters["frame_wall_ms"] =
      benchmark::Counter(frame_ms, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = static_cast<double>(renderer->last_frame().draw_calls);
  state.counters["instances"] = static_cast<double>(renderer->last_frame().instances);
}
BENCHMARK(BM_RenderBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
