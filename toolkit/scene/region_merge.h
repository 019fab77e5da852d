#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "toolkit/geometry.h"

namespace toolkit {

// A few rectangles covering all of `areas`: boxes that overlap or touch (whose union
// is no larger than the two) become one, then while there are more than `max_count`
// the two whose union adds the least area are joined. Empty boxes are left out.
std::vector<Bounds> merge_regions(std::span<const Bounds> areas, std::size_t max_count);

}  // namespace toolkit
