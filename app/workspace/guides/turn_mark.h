#pragma once

#include <cstddef>

#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// One mark of the turn rail: a short bar, long and in the accent colour for the prompt in
// view, lengthened under the pointer; its tooltip names the turn and `jump` scrolls to it.
namespace kestrov_ide::workspace::guides {

// The mark ("turn-rail", position). It shrinks with a crowded rail, never below 3 px.
// `tooltip` is built only when the pointer rests on the mark.
toolkit::Div& render_turn_mark(std::size_t position, bool active, toolkit::TooltipBuilder tooltip,
                               toolkit::ClickHandler jump, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::guides
