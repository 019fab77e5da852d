#pragma once

#include <optional>
#include <utility>

#include "toolkit/geometry.h"

namespace kestrov_ide {

// The main window's size in logical pixels: 88 % of the primary display, held within
// 1360-1780 by 860-1120 (1620 × 1020 without a display). A stored size replaces it when both
// sides are finite and one differs from the old default 1280 × 820 by 4 or more; it is
// raised to at least 520 × 420.
toolkit::Size main_window_size(std::optional<toolkit::Size> display,
                               std::optional<std::pair<float, float>> stored);

inline constexpr toolkit::Size MAIN_WINDOW_MIN_SIZE{520, 420};

}  // namespace kestrov_ide
