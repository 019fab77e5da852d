#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "toolkit/scene/display_list.h"
#include "toolkit/scene/scroll_copy.h"

namespace toolkit {

// How a window showing one list comes to show the next: copy the scrolled content's
// pixels (when one scroll container's content moved), then draw `regions` anew.
struct ScrollDamage {
  std::optional<ScrollCopy> copy;
  // Logical pixels, at most the `max_regions` asked for. With a copy, these leave out
  // the part of the viewport the copy does not fill.
  std::vector<Bounds> regions;
};

// The damage between `before` and `after` (as damage_between gives it), or, when the
// content of one scroll container moved by a vertical offset within its clips (the same
// items, shifted, some gone past one edge and some come in at the other), a copy of its
// pixels by that offset and far smaller regions: what changed besides the move (a row
// under the pointer, a scrollbar), and what painted over the scrolled content or under
// it unevenly, in its old and its new place.
ScrollDamage scroll_damage_between(const DisplayList& before, const DisplayList& after,
                                   std::size_t max_regions = 4);

}  // namespace toolkit
