#pragma once

#include <optional>

#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/element/style.h"

// The ring a field or a composer frame draws while its input has the focus: the border
// glides to the brand colour and a 3 px halo grows around it.
namespace kestrov_ide::kit {

struct FocusRing {
  toolkit::Hsla idle_border;
  toolkit::Hsla focused_border;
  // The halo at full strength.
  toolkit::Hsla ring;
  // Drawn instead of the halo while it has (almost) faded; none draws nothing.
  std::optional<toolkit::BoxShadow> resting_shadow;
};

// The halo is drawn from this progress on; below it the resting shadow shows.
inline constexpr float RING_VISIBLE_FROM = 0.01f;

// Styles `box` for ring progress `progress` (0 idle, 1 focused; clamped), replacing the
// shadows it had.
toolkit::Div& draw_focus_ring(toolkit::Div& box, const FocusRing& ring, float progress);

}  // namespace kestrov_ide::kit
