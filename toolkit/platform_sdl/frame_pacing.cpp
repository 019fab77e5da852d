#include "toolkit/platform_sdl/frame_pacing.h"

namespace toolkit::sdl {

Duration FramePacer::refresh_interval(int refresh_hz) {
  constexpr int UNKNOWN_RATE_HZ = 60;
  const int hz = refresh_hz > 0 ? refresh_hz : UNKNOWN_RATE_HZ;
  return std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / hz;
}

bool FramePacer::due(std::uint32_t window, Instant now) const {
  auto next = next_frame_at(window);
  return !next || now >= *next;
}

std::optional<Instant> FramePacer::next_frame_at(std::uint32_t window) const {
  auto it = next_.find(window);
  if (it == next_.end()) return std::nullopt;
  return it->second;
}

void FramePacer::frame_started(std::uint32_t window, Instant now, Duration interval) {
  next_[window] = now + interval;
}

}  // namespace toolkit::sdl
