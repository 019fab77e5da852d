#pragma once

#include <string_view>

#include "toolkit/text/font_system.h"
#include "toolkit/text/shaped_line.h"

namespace toolkit {

// Shapes `text` (one line, no line feeds) in `font` at `font_size` pixels. Characters
// the font lacks come from a system font that has them (symbols, emoji); a combining
// mark stays with the letter before it.
ShapedLine shape_line(FontSystem& fonts, std::string_view text, const Font& font,
                      float font_size);

}  // namespace toolkit
