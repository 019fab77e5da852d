#include "toolkit/platform_sdl/double_press.h"

#include <cmath>

namespace toolkit::sdl {

bool DoublePress::press(std::uint32_t time_ms, Point at) {
  bool twice = pending_ && time_ms - time_ms_ <= INTERVAL_MS && std::abs(at.x - at_.x) <= SLOP &&
               std::abs(at.y - at_.y) <= SLOP;
  pending_ = !twice;
  time_ms_ = time_ms;
  at_ = at;
  return twice;
}

}  // namespace toolkit::sdl
