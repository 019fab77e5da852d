#include "widgets/markdown/markdown_style.h"

#include "widgets/theme/theme.h"

namespace widgets {

MarkdownStyle MarkdownStyle::defaults(const Theme& theme) {
  const ThemeColors& c = theme.colors;
  MarkdownStyle s;
  s.text_size = theme.font_size;
  s.heading.font_weight = 600;
  s.code_block.background = c.muted_background;
  s.code_block.border_color = c.border;
  s.code_block.border_width = 1;
  s.code_block.corner_radius = theme.radius;
  s.code_block.padding_x = 12;
  s.code_block.padding_y = 8;
  s.quote.text_color = c.muted_text;
  s.quote.border_color = c.border;
  s.quote.border_width = 3;
  s.quote.padding_x = 12;
  s.table.border_color = c.border;
  s.table.border_width = 1;
  s.table.corner_radius = theme.radius;
  s.table_header.background = c.table_header_background;
  s.table_header.font_weight = 600;
  s.table_header.padding_x = 10;
  s.table_header.padding_y = 6;
  s.table_cell.border_color = c.border;
  s.table_cell.border_width = 1;
  s.table_cell.padding_x = 10;
  s.table_cell.padding_y = 6;
  s.rule_color = c.border;
  s.link_color = c.link;
  s.task_done_color = c.primary_background;
  s.task_border_color = c.input_border;
  s.selection_color = c.text_selection;
  return s;
}

MarkdownCodeStyle MarkdownCodeStyle::defaults(const Theme& theme) {
  MarkdownCodeStyle s;
  s.font_family = theme.mono_font_family;
  s.background = theme.colors.muted_background;
  return s;
}

}  // namespace widgets
