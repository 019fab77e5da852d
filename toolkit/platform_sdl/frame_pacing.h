#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "toolkit/async/clock.h"

namespace toolkit::sdl {

// Keeps each window to one frame per display refresh. Swapping with vertical sync waits for
// the refresh where the driver has it; without it (SDL's offscreen driver, Xvfb, software GL
// on some window systems) an animation that asks for its next frame as soon as one is drawn
// would draw thousands a second and keep a core busy.
class FramePacer {
 public:
  // One refresh of a display at `refresh_hz`; a display that does not say (0) counts as 60 Hz.
  static Duration refresh_interval(int refresh_hz);

  // Whether the window may start a frame at `now`: one refresh after its last began.
  bool due(std::uint32_t window, Instant now) const;
  // When the window may start its next frame; none when it may at once.
  std::optional<Instant> next_frame_at(std::uint32_t window) const;
  // The window starts a frame at `now` on a display refreshing every `interval`.
  void frame_started(std::uint32_t window, Instant now, Duration interval);
  // The window closed.
  void forget(std::uint32_t window) { next_.erase(window); }

 private:
  std::map<std::uint32_t, Instant> next_;
};

}  // namespace toolkit::sdl
