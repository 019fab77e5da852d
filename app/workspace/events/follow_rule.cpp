#include "app/workspace/events/follow_rule.h"

#include <algorithm>

namespace kestrov_ide::workspace::events {

bool near_end(float range, float position) {
  const float r = std::max(range, 0.0f);
  return r <= 1.0f || r - position <= NEAR_END_PX;
}

}  // namespace kestrov_ide::workspace::events
