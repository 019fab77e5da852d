#include "toolkit/text/shaped_line.h"

#include <algorithm>

namespace toolkit {

float ShapedLine::x_for_index(std::size_t index) const {
  if (index < x_by_index.size()) return x_by_index[index];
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

std::vector<float> index_positions(const ShapedLine& line) {
  // The first glyph at or after each offset, as x_for_index finds it by bisection.
  std::vector<float> positions(line.length + 1);
  std::size_t glyph = 0;
  for (std::size_t i = 0; i <= line.length; ++i) {
    while (glyph < line.glyphs.size() && line.glyphs[glyph].index < i) ++glyph;
    positions[i] = glyph < line.glyphs.size() ? line.glyphs[glyph].x : line.width;
  }
  return positions;
}

}  // namespace toolkit
