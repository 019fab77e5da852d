#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/scene/display_list.h"

namespace toolkit {

// Where a window showing `before` must be drawn anew to show `after`, in logical pixels:
// the painted areas, as far as their clips let them show, of what one list draws and the
// other does not (an item moved, changed, added or removed damages its old and its new
// area), merged into at most `max_regions` rectangles. Empty when both draw the same.
//
// Items are matched in paint order, so the items covering any pixel outside the damage
// are the same, in the same order, in both frames: that pixel is unchanged. A translucent
// opacity layer is one item (it is drawn as one picture); items under an opacity of 0
// paint nothing.
// Damage that covers any window: draw everything.
inline constexpr Bounds EVERYWHERE{{-1e9f, -1e9f}, {2e9f, 2e9f}};

std::vector<Bounds> damage_between(const DisplayList& before, const DisplayList& after,
                                   std::size_t max_regions = 4);

}  // namespace toolkit
