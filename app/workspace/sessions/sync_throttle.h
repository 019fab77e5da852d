#pragma once

#include <chrono>
#include <optional>

// Keeps the core's session sync to one run at a time and at most one every 30 seconds, however
// often the session list is refreshed.
namespace kestrov_ide::workspace::sessions {

class SessionSyncThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  // Counted from the end of the last sync, in whole seconds.
  static constexpr std::chrono::seconds SPACING{30};

  // None runs, and none has ended yet or the last ended at least SPACING before `now`.
  bool may_start(Clock::time_point now) const;
  // Marks a sync as running. True when it is the first one (it then waits a moment before it
  // runs, FIRST_SESSION_SYNC_DELAY).
  bool start();
  // The sync ended at `now`, whatever its outcome: a failed one also waits out the spacing.
  void finish(Clock::time_point now);

  bool running() const { return running_; }
  std::optional<Clock::time_point> last_end() const { return last_end_; }

 private:
  bool running_ = false;
  std::optional<Clock::time_point> last_end_;
};

}  // namespace kestrov_ide::workspace::sessions
