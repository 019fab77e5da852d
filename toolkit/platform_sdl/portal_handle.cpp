// Apart from the rest of the window: the window system's header brings Xlib's macros.
#include <SDL2/SDL_syswm.h>
#include <fmt/format.h>

#include "toolkit/platform_sdl/sdl_window.h"

namespace toolkit::sdl {

std::string SdlWindow::portal_handle() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return fmt::format("x11:{:x}", info.info.x11.window);
}

}  // namespace toolkit::sdl
