#include "app/workspace/composer/effort_chip_motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrov_ide::workspace::composer {

namespace {

struct HopPoint {
  float t;
  float sx;
  float sy;
  float dy;
};

// A squash and stretch in three beats, back to rest at the cycle's end.
constexpr std::array<HopPoint, 5> HOP = {{
    {0.0f, 1.0f, 1.0f, 0.0f},
    {0.2f, 1.06f, 1.12f, -0.5f},
    {0.45f, 0.97f, 0.94f, 0.5f},
    {0.7f, 1.04f, 1.08f, -0.5f},
    {1.0f, 1.0f, 1.0f, 0.0f},
}};

toolkit::Transform scaled(float sx, float sy, float dy) {
  return toolkit::Transform{.scale = {sx, sy}, .translation = {0.0f, dy}};
}

toolkit::Transform hop(float t) {
  std::size_t segment = 0;  // from HOP[segment] to HOP[segment + 1]
  while (segment + 2 < HOP.size() && t > HOP[segment + 1].t) ++segment;
  const HopPoint& from = HOP[segment];
  const HopPoint& to = HOP[segment + 1];
  const float u = std::clamp((t - from.t) / (to.t - from.t), 0.0f, 1.0f);
  const float e = u * u * (3.0f - 2.0f * u);
  return scaled(from.sx + e * (to.sx - from.sx), from.sy + e * (to.sy - from.sy),
                from.dy + e * (to.dy - from.dy));
}

}  // namespace

toolkit::Transform effort_chip_transform(EffortMotionKind kind, float t) {
  if (kind == 0) return scaled(1.0f, 1.0f, 0.0f);
  if (kind == 1) {
    const float swell =
        1.0f + 0.12f * (0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * t));
    return scaled(swell, swell, 0.0f);
  }
  return hop(t);
}

toolkit::Svg& effort_chip_motion(EffortMotionKind kind, toolkit::Svg& icon, float t) {
  return icon.transform(effort_chip_transform(kind, t));
}

}  // namespace kestrov_ide::workspace::composer
