#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/text/font.h"

namespace toolkit {

struct ShapedGlyph {
  FontId font = 0;
  std::uint32_t id = 0;
  // Pen position of the glyph and where the glyph is drawn from there, in pixels
  // (y grows downwards).
  float x = 0;
  float x_offset = 0;
  float y_offset = 0;
  float advance = 0;
  // Byte offset in the text of the cluster the glyph belongs to.
  std::uint32_t index = 0;
  // Italic was asked for but the face is upright: the glyph is drawn slanted.
  bool synthetic_italic = false;
};

// One line of text shaped left to right, with glyphs from as many fonts as it needs.
struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float width = 0;
  float ascent = 0;
  float descent = 0;
  float font_size = 0;
  std::size_t length = 0;  // bytes of the text shaped
  // Where a line may start, filled in by the text system's cache (see line_break_offsets),
  // so wrapping a text shaped in an earlier frame finds them again.
  std::vector<std::size_t> break_offsets;
  // x_for_index of every byte offset up to the length, filled in by the text system's
  // cache (see index_positions): wrapping asks for many of them.
  std::vector<float> x_by_index;

  // The x where the cluster starting at byte `index` begins; the width at the end.
  float x_for_index(std::size_t index) const;
  // The start of the cluster under `x` (the nearer edge wins), for carets and clicks.
  std::size_t index_for_x(float x) const;
};

// What x_for_index gives for each byte offset 0..length of `line`.
std::vector<float> index_positions(const ShapedLine& line);

}  // namespace toolkit
