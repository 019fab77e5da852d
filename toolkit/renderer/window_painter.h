#pragma once

#include <expected>

#include "toolkit/app/app.h"
#include "toolkit/renderer/renderer_error.h"

namespace toolkit::gl {

// Makes a desktop window show what its frames paint: after the platform clears the
// window, a renderer of its own (made in the window's context on the first frame)
// draws the display list the window presented last at the window's scale factor. It
// keeps the window's picture and draws anew only where the list differs from the one
// drawn before (everything when the size, the scale or the appearance changed). The
// app's windows share one cache of glyphs, pictures and icons. Fails for a window
// that is not a desktop window.
std::expected<void, RendererError> paint_with_renderer(App& app, AnyWindowHandle window);

}  // namespace toolkit::gl
