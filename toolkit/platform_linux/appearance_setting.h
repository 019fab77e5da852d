#pragma once

#include <gio/gio.h>

#include <optional>

#include "toolkit/window/window_options.h"

namespace toolkit::platform_linux {

// The appearance named by the desktop's "color-scheme" value (1 prefers dark; 0, no
// preference, and 2 are light), unwrapping the variants the settings portal puts around
// it. None when the value is not a colour scheme.
std::optional<WindowAppearance> appearance_from_color_scheme(GVariant* value);

}  // namespace toolkit::platform_linux
