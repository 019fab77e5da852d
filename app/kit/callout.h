#pragma once

#include <string_view>

#include "app/kit/tone.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

namespace kestrov_ide::kit {

// A boxed notice: the tone's icon beside `text` in a framed box of the tone's colours.
// The icon stays on the first line however far the text wraps, and only Err colours the
// text itself. A tone past Brand reads as Neutral.
toolkit::Div& callout(std::string_view text, Tone tone, const toolkit::App& app);

}  // namespace kestrov_ide::kit
