#include "app/kit/page_headers.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

toolkit::Div& title_text(std::string_view title, const toolkit::App& app) {
  return toolkit::div()
      .text_size(px(22))
      .font_weight(600)
      .text_color(palette_color(app, entry::TEXT))
      .child(title);
}

toolkit::Div& description_text(std::string_view description, const toolkit::App& app) {
  return toolkit::div()
      .text_size(px(14))
      .text_color(palette_color(app, entry::TEXT_GREY))
      .child(description);
}

toolkit::Div& title_column() {
  return toolkit::div().flex().flex_col().min_w(px(0)).gap(px(4));
}

}  // namespace

toolkit::Div& page_title(std::string_view title, std::optional<std::string_view> description,
                         const toolkit::App& app) {
  toolkit::Div& column = title_column().child(title_text(title, app));
  if (description) column.child(description_text(*description, app));
  return column;
}

toolkit::Div& page_header(std::string_view title, std::optional<std::string_view> description,
                          toolkit::AnyElement action, const toolkit::App& app) {
  toolkit::Div& row =
      toolkit::div()
          .flex()
          .flex_row()
          .items_center()
          .gap(px(8))
          .child(title_text(title, app).flex_1().min_w(px(0)))
          .child(
              toolkit::div().flex().flex_row().items_center().flex_none().gap(px(8)).child(action));
  toolkit::Div& column = title_column().child(row);
  if (description) column.child(description_text(*description, app));
  return column;
}

toolkit::Div& empty_state(widgets::IconName icon, std::string_view title,
                          std::optional<std::string_view> description, const toolkit::App& app) {
  const toolkit::Hsla line = palette_color(app, entry::TINT_GREY);
  const toolkit::Hsla grey = palette_color(app, entry::TEXT_GREY);
  toolkit::Div& tile = toolkit::div()
                           .size(px(40))
                           .flex()
                           .items_center()
                           .justify_center()
                           .rounded(px(10))
                           .bg(palette_color(app, entry::SOFT_GREY))
                           .border(1)
                           .border_color(line)
                           .child(widgets::icon(icon).size(px(18)).text_color(grey));
  toolkit::Div& block = toolkit::div()
                            .flex()
                            .flex_col()
                            .items_center()
                            .gap(px(6))
                            .padding_y(px(28))
                            .padding_x(px(20))
                            .rounded(px(12))
                            .border(1)
                            .border_dashed()
                            .border_color(line)
                            .child(tile)
                            .child(toolkit::div()
                                       .padding_top(px(2))
                                       .text_size(px(15))
                                       .font_weight(600)
                                       .text_color(palette_color(app, entry::TEXT))
                                       .child(title));
  if (description) {
    block.child(
        toolkit::div().text_size(px(14)).text_color(grey).text_center().child(*description));
  }
  return block;
}

toolkit::Div& status_dot(toolkit::Hsla color) {
  return toolkit::div().size(px(7)).flex_none().rounded_full().bg(color);
}

}  // namespace kestrov_ide::kit
