#include "toolkit/renderer/window_painter.h"

#include <memory>
#include <vector>

#include "kernel/log.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/gpu_cache.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/scene/damage.h"
#include "toolkit/scene/scroll_damage.h"

namespace toolkit::gl {
namespace {

// The app's windows share textures, so their renderers share one cache. Only the
// renderers hold it: it goes with the last of them (and with the last window's context).
struct SharedCache {
  std::shared_ptr<std::weak_ptr<GpuCache>> slot = std::make_shared<std::weak_ptr<GpuCache>>();
};

}  // namespace

void DamagedFrames::draw(Renderer& renderer, const DisplayList& list, Size pixel_size, float scale,
                         const sdl::SdlWindow::Drawable& drawable, bool everything) {
  ScrollDamage damage{std::nullopt, {EVERYWHERE}};
  if (drawn_ && !everything) damage = scroll_damage_between(*drawn_, list);
  if (!drawable.age) {
    renderer.draw_damaged(list, pixel_size, scale, damage.regions, damage.copy);
  } else {
    // Straight into a window that kept an earlier frame.
    const sdl::ClearColor& c = drawable.background;
    renderer.draw_into_kept(list, pixel_size, scale, damage.regions,
                            {*drawable.age, {c.r * c.a, c.g * c.a, c.b * c.a, c.a}}, damage.copy);
  }
  // A list that paints what the kept one paints need not be kept instead.
  if (!damage.regions.empty() || damage.copy) drawn_ = list;
}

std::expected<void, RendererError> paint_with_renderer(App& app, AnyWindowHandle window) {
  auto* desktop = dynamic_cast<sdl::SdlWindow*>(app.platform_window(window));
  if (!desktop) return std::unexpected(RendererError{"the window is not a desktop window"});
  if (!app.has_global<SharedCache>()) app.set_global(SharedCache{});
  struct State {
    std::shared_ptr<std::weak_ptr<GpuCache>> shared;
    std::unique_ptr<Renderer> renderer;
    bool failed = false;
    DamagedFrames frames;
    WindowAppearance appearance = WindowAppearance::Light;
  };
  auto state = std::make_shared<State>();
  state->shared = app.global<SharedCache>().slot;
  desktop->set_keeping_painter([&app, desktop, state](const DisplayList& list, Size pixels,
                                                      float scale,
                                                      const sdl::SdlWindow::Drawable& drawable) {
    if (state->failed) return false;
    if (!state->renderer) {
      auto cache = state->shared->lock();
      if (!cache) {
        cache = std::make_shared<GpuCache>(app.text_system().fonts(), &app.asset_source());
        *state->shared = cache;
      }
      auto made = Renderer::create(std::move(cache));
      if (!made) {
        // Logged once; the window keeps showing its background.
        kestrov_kernel::log::error("renderer", "cannot draw the window: {}", made.error().text);
        state->failed = true;
        return false;
      }
      state->renderer = std::move(*made);
    }
    // A new appearance brings a new background: everything is drawn on it.
    state->frames.draw(*state->renderer, list, pixels, scale, drawable,
                       state->appearance != desktop->appearance());
    state->appearance = desktop->appearance();
    // Pictures still being decoded show in a later frame.
    if (state->renderer->last_frame().pictures_pending > 0) desktop->request_frame();
    return true;
  });
  return {};
}

namespace {

// Windows opened through the platform paint with the renderer from their first frame.
[[maybe_unused]] const bool PAINTS_BY_DEFAULT = [] {
  sdl::SdlPlatform::set_default_window_painter([](App& app, WindowId window) {
    if (auto painting = paint_with_renderer(app, AnyWindowHandle(window)); !painting) {
      kestrov_kernel::log::error("renderer", "cannot paint the window: {}", painting.error().text);
    }
  });
  return true;
}();

}  // namespace
}  // namespace toolkit::gl

// Every program that links the renderer asks the linker for this symbol (CMakeLists.txt),
// which brings in this file and so the default above.
extern "C" void kestrov_paint_windows_with_renderer() {}
