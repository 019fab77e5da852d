#pragma once

#include <string_view>

#include "toolkit/element/element.h"
#include "toolkit/forward.h"

namespace kestrov_ide::kit {

// The logo beside a model: its provider's tile, `size` pixels square with corners a quarter
// of that, or a muted sparkles icon for a model no rule knows. Reads the theme's mode now.
toolkit::AnyElement model_logo(std::string_view model, int size, const toolkit::App& app);

}  // namespace kestrov_ide::kit
