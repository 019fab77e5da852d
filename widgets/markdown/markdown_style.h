#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/color.h"

namespace widgets {

struct Theme;

// The look of one kind of block; what is unset is inherited from around the view.
struct MarkdownBlockStyle {
  std::optional<toolkit::Hsla> text_color;
  std::optional<toolkit::Hsla> background;
  std::optional<toolkit::Hsla> border_color;
  float border_width = 0;
  float corner_radius = 0;
  float padding_x = 0;
  float padding_y = 0;
  std::optional<std::uint16_t> font_weight;
};

// How a Markdown view draws its blocks. Start from `defaults` and change what differs.
struct MarkdownStyle {
  float block_gap = 10;    // px between blocks
  float list_indent = 22;  // px of a list item's marker column
  float text_size = 14;    // px of body text; headings scale it
  std::array<float, 6> heading_scale{1.6f, 1.35f, 1.17f, 1.05f, 1.0f, 0.92f};
  MarkdownBlockStyle heading;     // weight and colour of every level
  MarkdownBlockStyle code_block;  // the box of a fenced or indented code block
  MarkdownBlockStyle quote;
  MarkdownBlockStyle table;  // the table's box
  MarkdownBlockStyle table_header;
  MarkdownBlockStyle table_cell;
  toolkit::Hsla rule_color;
  toolkit::Hsla link_color;
  toolkit::Hsla task_done_color;
  toolkit::Hsla task_border_color;
  toolkit::Hsla selection_color;

  // The library's look for a theme.
  static MarkdownStyle defaults(const Theme& theme);
};

// How code text is set: code spans in running text take its font and background; code
// blocks take its font, and its background and border where their block style has none.
struct MarkdownCodeStyle {
  std::string font_family = "Geist Mono";
  std::optional<toolkit::Hsla> background;
  std::optional<toolkit::Hsla> border_color;
  float border_width = 0;
  float corner_radius = 0;
  float padding_x = 0;

  static MarkdownCodeStyle defaults(const Theme& theme);
};

}  // namespace widgets
