#pragma once

#include <string>

namespace toolkit::sdl {

// Why the display, a window or its OpenGL ES context could not be used, with SDL's or the
// X server's own reason: "cannot open the display: No available video device".
struct SdlError {
  std::string text;
  friend bool operator==(const SdlError&, const SdlError&) = default;
};

}  // namespace toolkit::sdl
