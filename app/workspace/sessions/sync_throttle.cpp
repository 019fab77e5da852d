#include "app/workspace/sessions/sync_throttle.h"

namespace kestrov_ide::workspace::sessions {

bool SessionSyncThrottle::may_start(Clock::time_point now) const {
  if (running_) return false;
  if (!last_end_) return true;
  return std::chrono::duration_cast<std::chrono::seconds>(now - *last_end_) >= SPACING;
}

bool SessionSyncThrottle::start() {
  running_ = true;
  return !last_end_.has_value();
}

void SessionSyncThrottle::finish(Clock::time_point now) {
  running_ = false;
  last_end_ = now;
}

}  // namespace kestrov_ide::workspace::sessions
