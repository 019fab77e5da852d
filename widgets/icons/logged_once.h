#pragma once

#include <string_view>

namespace widgets {

// True the first time `message` is seen in this process, so a fault met on every frame
// (an unknown icon) is logged once and not sixty times a second.
bool first_time(std::string_view message);

}  // namespace widgets
