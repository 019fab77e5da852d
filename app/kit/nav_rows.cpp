#include "app/kit/nav_rows.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "toolkit/element/style.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;
using toolkit::rgba;

// The fill of the current text row in dark mode.
constexpr std::size_t SIDE_PANEL_ACCENT = 33;

// The label cell: takes the room left and cuts the text with "…".
toolkit::Div& label_cell(std::string_view label) {
  return toolkit::div()
      .flex_1()
      .min_w(px(0))
      .overflow_hidden()
      .whitespace_nowrap()
      .truncate()
      .child(label);
}

// The row box both row kinds start from.
toolkit::Div& row_box(toolkit::ElementId id) {
  return toolkit::div()
      .id(std::move(id))
      .flex()
      .flex_row()
      .items_center()
      .h(px(32))
      .padding_x(px(10))
      .rounded(px(8));
}

toolkit::Div& icon_row(std::string_view id, toolkit::Svg& icon, std::string_view label,
                       bool current, const toolkit::App& app) {
  const bool dark = theme_is_dark(app);
  const toolkit::Hsla hairline = dark ? rgba(0xffffff, 0.075f) : rgba(0x000000, 0.08f);
  toolkit::Div& row = row_box(id)
                          .gap(px(10))
                          .border(1)
                          .border_color(current ? hairline : rgba(0x000000, 0))
                          .cursor_pointer()
                          .text_size(px(14))
                          .text_color(palette_color(app, current ? entry::TEXT : entry::TEXT_GREY));
  if (current) {
    row.bg(dark ? rgba(0xffffff, 0.085f) : rgb_to_hsla(0xECECEF)).font_weight(500);
  } else {
    const toolkit::Hsla hover = dark ? rgba(0xffffff, 0.055f) : rgb_to_hsla(0xF4F4F5);
    const toolkit::Hsla text = palette_color(app, entry::TEXT);
    row.hover([hover, text](toolkit::StyleRefinement& style) { style.bg(hover).text_color(text); });
  }
  const std::size_t icon_entry =
      current ? (dark ? entry::ACCENT_DARK : entry::ACCENT_LIGHT) : entry::MUTED_TEXT;
  return row.child(icon.size(px(16)).text_color(palette_color(app, icon_entry)))
      .child(label_cell(label));
}

}  // namespace

toolkit::Div& nav_item(std::string_view id, widgets::IconName icon, std::string_view label,
                       bool current, const toolkit::App& app) {
  return icon_row(id, widgets::icon(icon), label, current, app);
}

toolkit::Div& nav_item_with_icon(std::string_view id, toolkit::Svg& icon, std::string_view label,
                                 bool current, const toolkit::App& app) {
  return icon_row(id, icon, label, current, app);
}

toolkit::Div& nav_text_item(std::string_view name, std::uint64_t index, std::string_view label,
                            bool current, const toolkit::App& app) {
  toolkit::Div& row = row_box(toolkit::ElementId(name, index))
                          .gap(px(8))
                          .cursor_pointer()
                          .text_size(px(14))
                          .text_color(palette_color(app, entry::TEXT));
  if (current) {
    row.bg(palette_color(app, theme_is_dark(app) ? SIDE_PANEL_ACCENT : entry::DIVIDER))
        .font_weight(500);
  } else {
    const toolkit::Hsla hover = palette_color(app, entry::SOFT_GREY);
    row.hover([hover](toolkit::StyleRefinement& style) { style.bg(hover); });
  }
  return row.child(label_cell(label));
}

}  // namespace kestrov_ide::kit
