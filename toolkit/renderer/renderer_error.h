#pragma once

#include <string>

namespace toolkit::gl {

// Why the renderer cannot draw a window, with the graphics driver's reason and what to
// try: "the graphics driver cannot compile the renderer's shaders (…); update Mesa or the
// GPU's OpenGL ES driver".
struct RendererError {
  std::string text;
  friend bool operator==(const RendererError&, const RendererError&) = default;
};

}  // namespace toolkit::gl
