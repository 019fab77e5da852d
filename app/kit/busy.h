#pragma once

#include <cstddef>
#include <string_view>

#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/forward.h"

// What every page shows next to work in progress: the turning spinner, the busy chip of
// passing states ("Checking sign-in…") and the card a page shows while its data loads.
// Pure functions of their arguments, the theme's mode and the motion clock: a spinner
// keeps its angle across rebuilds and all spinners on screen turn in step.
namespace kestrov_ide::kit {

// The spinner in `color`: a loader turning once a second, drawn at 0.75 rem when `size`
// is 14 px or less and at 0.875 rem above; still, a ring `size` px square.
toolkit::Svg& working_spinner(toolkit::Hsla color, float size);

// A 28-px chip in the brand's tint holding a spinner and `label`, which breathes. The
// chip has the id `id`, the label "{id}-label".
toolkit::Div& status_chip(std::string_view id, std::string_view label, const toolkit::App& app);

// A card with a shimmering `title` under a turning sparkle, then `rows` grey placeholder
// rows whose blocks ("{prefix}-ico-{i}", "{prefix}-p-{i}", "{prefix}-s-{i}") brighten one
// row after another.
toolkit::Div& loading_card(std::string_view id_prefix, std::string_view title, std::size_t rows,
                           const toolkit::App& app);

}  // namespace kestrov_ide::kit
