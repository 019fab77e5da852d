#pragma once

#include <string_view>

#include "widgets/icons/icon_name.h"

namespace widgets {

// The SVG document of an icon, in the program's static data; empty for a byte that names
// no icon.
std::string_view icon_file(IconName icon);

}  // namespace widgets
