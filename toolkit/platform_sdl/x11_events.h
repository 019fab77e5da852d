#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <optional>

namespace toolkit::sdl {

// A client message of the X server, as SDL passes it on in an SDL_SYSWMEVENT.
struct X11ClientMessage {
  std::uint32_t window = 0;
  std::uint32_t type = 0;
  std::array<std::uint32_t, 5> data{};
};

// The client message in a window-system event; nothing for other events and other
// window systems. (Kept apart: the X headers' macros clash with ordinary names.)
std::optional<X11ClientMessage> x11_client_message(const SDL_SysWMmsg* message);
// The X window of an SDL window; 0 when it is not an X11 window.
std::uint32_t x11_window_of(SDL_Window* window);

}  // namespace toolkit::sdl
