#pragma once

#include "toolkit/animation/spring.h"
#include "toolkit/color.h"

// What the kit's controls animate with: a colour between two looks and the springs that
// move between them.
namespace kestrov_ide::kit {

// The colour between `a` (t = 0) and `b` (t = 1): the hue the shorter way round the
// colour circle, saturation, lightness and alpha linearly. Hues are turns (0..1).
toolkit::Hsla lerp_hsla(toolkit::Hsla a, toolkit::Hsla b, float t);

// The check box and switch spring: critically damped, settles in about 150 ms.
inline constexpr toolkit::SpringParams TOGGLE_SPRING{1722.25f, 83.0f, 1.0f, 0.005f};
// The button's hover spring: critically damped, settles in about 120 ms.
inline constexpr toolkit::SpringParams HOVER_SPRING{3061.7776f, 110.6667f, 1.0f, 0.005f};
// The focus ring of fields and composer frames: critically damped, about 120 ms.
inline constexpr toolkit::SpringParams RING_SPRING{3061.7776f, 110.6667f, 1.0f, 0.005f};
// Any of them under reduced motion: done within a millisecond.
inline constexpr toolkit::SpringParams REDUCED_MOTION_SPRING{44089592.0f, 13279.999f, 1.0f, 0.005f};

// `spring`, or the near-instant one when the user asked for reduced motion.
toolkit::SpringParams motion_spring(const toolkit::SpringParams& spring, bool reduced);
toolkit::SpringParams motion_spring(const toolkit::SpringParams& spring);

}  // namespace kestrov_ide::kit
