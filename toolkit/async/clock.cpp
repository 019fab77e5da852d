#include "toolkit/async/clock.h"

namespace toolkit {

Instant VirtualClock::now() const {
  return Instant(Duration(ticks_.load()));
}

void VirtualClock::advance_to(Instant when) {
  auto target = when.time_since_epoch().count();
  auto current = ticks_.load();
  while (current < target && !ticks_.compare_exchange_weak(current, target)) {
  }
}

}  // namespace toolkit
