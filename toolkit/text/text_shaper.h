#pragma once

#include <string_view>

#include "toolkit/text/font_system.h"
#include "toolkit/text/shaped_line.h"

namespace toolkit {

// Shapes `text` (one line, no line feeds) in `font` at `font_size` pixels. Characters
// the font lacks come from a system font that has them (symbols, emoji); a combining
// mark stays with the letter before it.
ShapedLine shape_line(FontSystem& fonts, std::string_view text, const Font& font, float font_size);

// The first position at or after `pos` where a character starts that is not part of the
// one before it (a combining mark, a joined emoji), so text split there shapes alike.
std::size_t cluster_boundary(std::string_view text, std::size_t pos);

}  // namespace toolkit
