#include "toolkit/scene/region_merge.h"

#include <limits>

#include "toolkit/scene/rect_ops.h"

namespace toolkit {
namespace {

using rect_ops::area;
using rect_ops::union_of;

// Area a union of the two covers that neither does.
float waste(const Bounds& a, const Bounds& b) {
  return area(union_of(a, b)) - area(a) - area(b);
}

// Adds `box`, joining it with every region it overlaps or touches for free; a joined
// region may then reach others.
void absorb(std::vector<Bounds>& regions, Bounds box) {
  for (std::size_t i = 0; i < regions.size();) {
    if (waste(regions[i], box) <= 0) {
      box = union_of(regions[i], box);
      regions[i] = regions.back();
      regions.pop_back();
      i = 0;
    } else {
      ++i;
    }
  }
  regions.push_back(box);
}

}  // namespace

std::vector<Bounds> merge_regions(std::span<const Bounds> areas, std::size_t max_count) {
  if (max_count == 0) max_count = 1;
  std::vector<Bounds> regions;
  for (const Bounds& box : areas) {
    if (rect_ops::is_empty(box)) continue;
    absorb(regions, box);
    while (regions.size() > max_count) {
      std::size_t best_a = 0, best_b = 1;
      float best = std::numeric_limits<float>::max();
      for (std::size_t a = 0; a < regions.size(); ++a) {
        for (std::size_t b = a + 1; b < regions.size(); ++b) {
          if (float w = waste(regions[a], regions[b]); w < best) best = w, best_a = a, best_b = b;
        }
      }
      Bounds joined = union_of(regions[best_a], regions[best_b]);
      regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(best_b));
      regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(best_a));
      absorb(regions, joined);
    }
  }
  return regions;
}

}  // namespace toolkit
