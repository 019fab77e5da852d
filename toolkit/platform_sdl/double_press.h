#pragma once

#include <cstdint>

#include "toolkit/geometry.h"

namespace toolkit::sdl {

// Sees double clicks in presses the window system reports one at a time (on the app's
// title bar, where the window system takes the clicks for moving the window).
class DoublePress {
 public:
  static constexpr std::uint32_t INTERVAL_MS = 500;
  static constexpr float SLOP = 4;

  // Whether this press completes a double click; a third press starts over.
  bool press(std::uint32_t time_ms, Point at);

 private:
  bool pending_ = false;
  std::uint32_t time_ms_ = 0;
  Point at_;
};

}  // namespace toolkit::sdl
