#pragma once

#include <cstdint>

#include "toolkit/color.h"
#include "toolkit/forward.h"

// The status colours of badges, chips and callouts, resolved against the palette of the
// theme's mode at each call.
namespace kestrov_ide::kit {

// A value past Brand (from a plugin, say) reads as Neutral.
enum class Tone : std::uint8_t { Neutral = 0, Ok = 1, Warn = 2, Err = 3, Brand = 4 };

// The tone's text colour, opaque.
toolkit::Hsla tone_color(Tone tone, const toolkit::App& app);
// Its soft background: badges and other light fills.
toolkit::Hsla tone_soft_color(Tone tone, const toolkit::App& app);
// Its tint: the tone at 0.3, or an opaque grey for Neutral.
toolkit::Hsla tone_tint_color(Tone tone, const toolkit::App& app);

}  // namespace kestrov_ide::kit
