#include "toolkit/platform_sdl/x11_events.h"

#include <SDL2/SDL_syswm.h>

namespace toolkit::sdl {

std::optional<X11ClientMessage> x11_client_message(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!message || message->subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message->msg.x11.event;
  if (event.type != ClientMessage || event.xclient.format != 32) return std::nullopt;
  X11ClientMessage out;
  out.window = static_cast<std::uint32_t>(event.xclient.window);
  out.type = static_cast<std::uint32_t>(event.xclient.message_type);
  for (int i = 0; i < 5; ++i) out.data[i] = static_cast<std::uint32_t>(event.xclient.data.l[i]);
  return out;
#else
  (void)message;
  return std::nullopt;
#endif
}

std::uint32_t x11_window_of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<std::uint32_t>(info.info.x11.window);
#else
  (void)window;
  return 0;
#endif
}

}  // namespace toolkit::sdl
