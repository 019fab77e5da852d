// CPU a frame costs the whole process (the renderer's thread and the software
// rasteriser's threads) in a 1920x1080 window of SDL's offscreen driver on Mesa's
// software renderer: a full repaint of an editor-like window, and a frame in which only
// the caret moved and one line's text changed, drawn where the display list changed.
// The time reported is the process's CPU time (getrusage) per frame; the wall-clock time
// until the frame is drawn is given beside it.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/renderer/window_painter.h"
#include "toolkit/scene/display_list.h"
#include "toolkit/text/text_system.h"

namespace {

using namespace toolkit;

constexpr Size WINDOW{1920, 1080};

double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

GlyphRunItem line_of(TextSystem& text, const std::string& line, Point origin, float size,
                     Hsla color) {
  GlyphRunItem item{size, color, {}};
  auto shaped = text.shape(line, Font{"Inter"}, size);
  for (const ShapedGlyph& g : shaped->glyphs) {
    item.glyphs.push_back({g.font, g.id, {origin.x + g.x + g.x_offset, origin.y + g.y_offset}});
  }
  return item;
}

// A title bar, a side bar of rows with rounded chips, an editor of 50 lines and a
// floating panel with a shadow; the caret and the edited line vary with `frame`.
DisplayList editor_window(TextSystem& text, int frame) {
  DisplayList list;
  list.push(QuadItem{{{0, 0}, WINDOW}, {rgb(0xfafafa), {}}});
  list.push(
      QuadItem{{{0, 0}, {WINDOW.width, 40}}, {rgb(0xececec), {}}, {}, {0, 0, 1, 0}, rgb(0xd0d0d0)});
  list.push(line_of(text, "kestrov — workspace", {20, 26}, 14, rgb(0x333333)));
  list.push(QuadItem{{{0, 40}, {300, WINDOW.height - 40}}, {rgb(0xf0f0f0), {}}});
  for (int row = 0; row < 40; ++row) {
    float y = 50 + static_cast<float>(row) * 25;
    list.push(line_of(text, "src/module_" + std::to_string(row) + ".rs", {40, y + 16}, 13,
                      rgb(0x444444)));
    list.push(QuadItem{{{240, y + 3}, {44, 18}},
                       {rgb(0xdde6ff), {}},
                       Corners<float>::all(9),
                       Edges<float>::all(1),
                       rgb(0x99aadd)});
  }
  const std::string code =
      "    let result = workspace.engine_for(thread_id).await?; // tải lại luồng hội thoại";
  for (int line = 0; line < 50; ++line) {
    float y = 60 + static_cast<float>(line) * 20;
    std::string shown = code;
    if (line == 20) shown += std::string(static_cast<std::size_t>(frame % 7), 'x');
    list.push(line_of(text, shown, {320, y}, 13, rgb(0x1a1a1a)));
  }
  Bounds panel{{1300, 600}, {560, 400}};
  list.push(ShadowItem{panel, Corners<float>::all(10), rgba(0x000000, 0.25f), {0, 6}, 20, 0});
  list.push(QuadItem{
      panel, {rgb(0xffffff), {}}, Corners<float>::all(10), Edges<float>::all(1), rgb(0xcccccc)});
  for (int line = 0; line < 15; ++line) {
    list.push(line_of(text, "Agent: đã sửa 3 tệp, chạy lại bài kiểm tra",
                      {1320, 630 + static_cast<float>(line) * 24}, 13, rgb(0x333333)));
  }
  // The caret on the edited line.
  float caret_x = 320 + static_cast<float>(frame % 7) * 7;
  list.push(QuadItem{{{caret_x, 446}, {2, 18}}, {rgb(0x000000), {}}});
  return list;
}

// Runs frames of `window`, `frame(i)` presenting each; the painter does the drawing.
void run_frames(benchmark::State& state, sdl::SdlWindow& window,
                const std::function<void(int)>& frame) {
  double wall_ms = 0;
  int i = 0;
  for (auto _ : state) {
    frame(++i);
    double cpu = process_cpu_seconds();
    auto start = std::chrono::steady_clock::now();
    window.request_frame();
    window.draw_if_requested();
    glFinish();
    wall_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(process_cpu_seconds() - cpu);
  }
  state.counters["frame_wall_ms"] = benchmark::Counter(wall_ms, benchmark::Counter::kAvgIterations);
}

struct Fixture {
  std::shared_ptr<sdl::SdlPlatform> platform;
  std::unique_ptr<PlatformWindow> window;
  TextSystem text;
  std::unique_ptr<gl::Renderer> renderer;

  bool open(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto created = sdl::SdlPlatform::create();
    if (!created) {
      state.SkipWithError(created.error().text.c_str());
      return false;
    }
    platform = *created;
    auto opened = platform->open_window(WindowOptions().bounds({{0, 0}, WINDOW}));
    if (!opened) {
      state.SkipWithError(opened.error().text.c_str());
      return false;
    }
    window = std::move(*opened);
    return true;
  }
  sdl::SdlWindow& sdl_window() { return static_cast<sdl::SdlWindow&>(*window); }
  gl::Renderer& renderer_here() {
    if (!renderer) renderer = std::move(*gl::Renderer::create(text.fonts(), nullptr));
    return *renderer;
  }
};

// Every frame draws the whole window, as before frames were drawn where they changed.
void BM_FrameFullRepaint(benchmark::State& state) {
  Fixture f;
  if (!f.open(state)) return;
  DisplayList list;
  f.sdl_window().present(list);
  f.sdl_window().set_painter([&](const DisplayList& presented, Size pixels, float scale) {
    f.renderer_here().draw(presented, pixels, scale);
  });
  run_frames(state, f.sdl_window(), [&](int i) { list = editor_window(f.text, i); });
}
BENCHMARK(BM_FrameFullRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The caret moves and one line changes: drawn where the list differs from the last.
void BM_FrameSmallChange(benchmark::State& state) {
  Fixture f;
  if (!f.open(state)) return;
  DisplayList list;
  gl::DamagedFrames frames;
  f.sdl_window().present(list);
  // As the window's painter does: the damage, the drawing, and keeping the list drawn.
  f.sdl_window().set_keeping_painter([&](const DisplayList& presented, Size pixels, float scale,
                                         const sdl::SdlWindow::Drawable& drawable) {
    frames.draw(f.renderer_here(), presented, pixels, scale, drawable);
    return true;
  });
  // The first frame draws everything and fills the glyph atlas.
  list = editor_window(f.text, 0);
  f.sdl_window().request_frame();
  f.sdl_window().draw_if_requested();
  run_frames(state, f.sdl_window(), [&](int i) { list = editor_window(f.text, i); });
}
BENCHMARK(BM_FrameSmallChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
