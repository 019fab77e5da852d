#include "toolkit/text/shaped_line.h"

#include <algorithm>

namespace toolkit {

float ShapedLine::x_for_index(std::size_t index) const {
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), index,
                             [](const ShapedGlyph& g, std::size_t i) { return g.index < i; });
  return it == glyphs.end() ? width : it->x;
}

std::size_t ShapedLine::index_for_x(float x) const {
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const ShapedGlyph& g = glyphs[i];
    // Glyphs of one cluster share an index; the cluster ends at the next index.
    std::size_t next = i + 1;
    while (next < glyphs.size() && glyphs[next].index == g.index) ++next;
    float end = next < glyphs.size() ? glyphs[next].x : width;
    if (x < (g.x + end) / 2) return g.index;
    i = next - 1;
  }
  return length;
}

}  // namespace toolkit
