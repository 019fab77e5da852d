#pragma once

#include <expected>
#include <string>

#include "toolkit/app.h"

namespace toolkit::gl {

// Makes a desktop window show what its frames paint: after the platform clears the
// window, a renderer of its own (made in the window's context on the first frame)
// draws the window's last display list at the window's scale factor. Fails for a
// window that is not a desktop window.
std::expected<void, std::string> paint_with_renderer(App& app, AnyWindowHandle window);

}  // namespace toolkit::gl
