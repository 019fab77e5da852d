#include "toolkit/renderer/window_painter.h"

#include <memory>

#include "kernel/log.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/renderer.h"

namespace toolkit::gl {

std::expected<void, std::string> paint_with_renderer(App& app, AnyWindowHandle window) {
  auto* desktop = dynamic_cast<sdl::SdlWindow*>(app.platform_window(window));
  if (!desktop) return std::unexpected(std::string("the window is not a desktop window"));
  struct State {
    std::unique_ptr<Renderer> renderer;
    bool failed = false;
  };
  auto state = std::make_shared<State>();
  desktop->set_painter([&app, window, desktop, state](Size pixels, float scale) {
    if (state->failed) return;
    if (!state->renderer) {
      auto made = Renderer::create(app.text_system().fonts(), &app.asset_source());
      if (!made) {
        // Logged once; the window keeps showing its background.
        kestrov_kernel::log::error("renderer", "cannot draw the window: {}", made.error());
        state->failed = true;
        return;
      }
      state->renderer = std::move(*made);
    }
    (void)app.update_window(window, [&](Window& shown, App&) {
      state->renderer->draw(shown.display_list(), pixels, scale);
    });
    // Pictures still being decoded show in a later frame.
    if (state->renderer->last_frame().pictures_pending > 0) desktop->request_frame();
  });
  return {};
}

}  // namespace toolkit::gl
