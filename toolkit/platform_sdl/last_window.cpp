#include "toolkit/platform_sdl/last_window.h"

namespace toolkit::sdl {

Subscription quit_when_last_window_closes(App& cx) {
  return cx.on_window_closed([](App& app, AnyWindowHandle) {
    if (app.windows().empty()) app.quit();
  });
}

}  // namespace toolkit::sdl
