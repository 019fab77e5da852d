#pragma once

#include <cstdint>

#include "toolkit/element/leaf_elements.h"

// How the icon on the effort chip moves for the livelier effort levels.
namespace kestrov_ide::workspace::composer {

// The motions the picker asks for: 0 holds still, 1 breathes (a slow swell to 1.12 times
// and back), any other value hops (a squash and stretch with a half-pixel bob).
using EffortMotionKind = std::int32_t;

// The icon's transform at `t` (0..1) of one cycle of the motion.
toolkit::Transform effort_chip_transform(EffortMotionKind kind, float t);

// `icon` with the transform of `kind` at `t`; called on every frame of the chip's
// repeating animation.
toolkit::Svg& effort_chip_motion(EffortMotionKind kind, toolkit::Svg& icon, float t);

}  // namespace kestrov_ide::workspace::composer
