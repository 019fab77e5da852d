#include "app/kit/transition.h"

#include <cmath>

#include "app/kit/motion.h"

namespace kestrov_ide::kit {

namespace {

float wrap_turn(float x) {
  float wrapped = std::fmod(x, 1.0f);
  return wrapped < 0 ? wrapped + 1 : wrapped;
}

}  // namespace

toolkit::Hsla lerp_hsla(toolkit::Hsla a, toolkit::Hsla b, float t) {
  // Exact at the ends, so a settled transition shows its end colour to the bit.
  if (t <= 0) return a;
  if (t >= 1) return b;
  const float shorter = wrap_turn(b.h - a.h + 0.5f) - 0.5f;
  return {wrap_turn(a.h + shorter * t), a.s + (b.s - a.s) * t, a.l + (b.l - a.l) * t,
          a.a + (b.a - a.a) * t};
}

toolkit::SpringParams motion_spring(const toolkit::SpringParams& spring, bool reduced) {
  return reduced ? REDUCED_MOTION_SPRING : spring;
}

toolkit::SpringParams motion_spring(const toolkit::SpringParams& spring) {
  return motion_spring(spring, reduce_motion());
}

}  // namespace kestrov_ide::kit
