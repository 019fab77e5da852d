#pragma once

#include "toolkit/color.h"
#include "widgets/theme/theme.h"

namespace widgets {

// The diff view's colours, from the theme's status colours for its mode: tints behind
// added and removed lines strong enough to read on a dark background.
struct DiffColors {
  toolkit::Hsla background;
  toolkit::Hsla text;
  toolkit::Hsla line_number;
  toolkit::Hsla added_background;
  toolkit::Hsla added_sign;
  toolkit::Hsla removed_background;
  toolkit::Hsla removed_sign;
  toolkit::Hsla hunk_background;
  toolkit::Hsla hunk_text;
  toolkit::Hsla file_header_background;
  toolkit::Hsla border;
  toolkit::Hsla picked;  // behind the numbers of picked lines
  bool dark = false;     // code is coloured for a dark background
};

DiffColors diff_colors(const Theme& theme);

}  // namespace widgets
