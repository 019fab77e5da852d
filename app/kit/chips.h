#pragma once

#include <cstdint>
#include <string_view>

#include "app/kit/tone.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// Small inline pills and caps that sit in a row beside other content. None shrinks in a
// crowded row or cuts its text; none has an id or a handler.
namespace kestrov_ide::kit {

// A count in digits on a grey pill, at least as wide as it is high (20 px).
toolkit::Div& chip(std::uint64_t count, const toolkit::App& app);

// A status label on a pill in the colours of `tone`, led by a 6-px dot of the tone's
// colour when `dot` is set. A tone past Brand reads as Neutral.
toolkit::Div& badge(std::string_view label, Tone tone, bool dot, const toolkit::App& app);

// A key cap showing a shortcut or a key's name ("Ctrl O", "Esc", "↵"): as wide as its
// label and padding.
toolkit::Div& kbd(std::string_view label, const toolkit::App& app);

}  // namespace kestrov_ide::kit
