#include "app/main_window_size.h"

#include <algorithm>
#include <cmath>

namespace kestrov_ide {

toolkit::Size main_window_size(std::optional<toolkit::Size> display,
                               std::optional<std::pair<float, float>> stored) {
  toolkit::Size size{1620, 1020};
  if (display) {
    size = {std::clamp(display->width * 0.88f, 1360.0f, 1780.0f),
            std::clamp(display->height * 0.88f, 860.0f, 1120.0f)};
  }
  if (stored) {
    auto [width, height] = *stored;
    // Sizes near 1280 × 820 were written by an older default, not chosen by the user.
    bool chosen = std::abs(width - 1280) >= 4 || std::abs(height - 820) >= 4;
    if (std::isfinite(width) && std::isfinite(height) && chosen) {
      size = {std::max(width, MAIN_WINDOW_MIN_SIZE.width),
              std::max(height, MAIN_WINDOW_MIN_SIZE.height)};
    }
  }
  return size;
}

}  // namespace kestrov_ide
