#pragma once

#include <atomic>
#include <chrono>

namespace toolkit {

using Instant = std::chrono::steady_clock::time_point;
using Duration = std::chrono::steady_clock::duration;

// The time source of the foreground executor's timers.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() const = 0;
};

class SystemClock : public Clock {
 public:
  Instant now() const override { return std::chrono::steady_clock::now(); }
};

// A clock that moves only when told to, so timing rules run in tests without sleeping.
class VirtualClock : public Clock {
 public:
  Instant now() const override;
  // Moves forward to `when`; an earlier instant leaves the clock where it is.
  void advance_to(Instant when);
  void advance(Duration by) { advance_to(now() + by); }

 private:
  // Starts an hour after the epoch so that "now minus a little" stays valid.
  std::atomic<Duration::rep> ticks_{
      std::chrono::duration_cast<Duration>(std::chrono::hours(1)).count()};
};

}  // namespace toolkit
