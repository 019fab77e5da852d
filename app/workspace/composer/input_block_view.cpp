#include "app/workspace/composer/input_block_view.h"

#include <string>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/slash/slash_popup_texts.h"
#include "toolkit/app/app.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::composer {

namespace {

using kit::palette_color;
using toolkit::px;
namespace entry = kit::entry;

constexpr std::size_t BRAND = entry::ACCENT_LIGHT;  // #3B5BFD / #6D8BFF
constexpr std::size_t BRAND_TEXT = 18;              // #2A45D8 / #A9B8FF

toolkit::Div& picked_chip(const slash::SlashCommand& command, toolkit::ClickHandler clear,
                          const toolkit::App& app) {
  const toolkit::Hsla text = palette_color(app, BRAND_TEXT);
  return toolkit::div()
      .id("composer-picked-slash")
      .flex()
      .flex_row()
      .items_center()
      .gap(px(4))
      .flex_none()
      .margin_top(px(3))
      .padding_left(px(8))
      .padding_right(px(4))
      .padding_y(px(2.5f))
      .rounded(px(7))
      .border(1)
      .border_color(palette_color(app, BRAND, 0.45f))
      .bg(palette_color(app, BRAND, 0.18f))
      .child(toolkit::div()
                 .text_size(px(12.5f))
                 .font_weight(600)
                 .font_family(widgets::theme(app).mono_font_family)
                 .text_color(text)
                 .child("/" + std::string(command.name)))
      .child(toolkit::div()
                 .id("composer-picked-slash-clear")
                 .text_size(px(12.5f))
                 .padding_x(px(3))
                 .rounded(px(4))
                 .cursor_pointer()
                 .text_color(text.fade(0.8f))
                 .child(std::string("×"))
                 .on_click(std::move(clear)));
}

}  // namespace

toolkit::Div& input_block(const InputBlockView& view, toolkit::AnyElement input,
                          toolkit::ClickHandler clear_chip, const toolkit::App& app) {
  toolkit::Div& row = toolkit::div().flex().flex_row().items_start().gap(px(6));
  if (view.picked) row.child(picked_chip(*view.picked, std::move(clear_chip), app));
  row.child(toolkit::div().id("composer-input-holder").flex_1().min_w(px(0)).child(input));

  toolkit::Div& column = toolkit::div().flex().flex_col().gap(px(4)).padding_x(px(4)).child(row);
  if (view.picked && view.blank) {
    column.child(toolkit::div()
                     .id("composer-picked-hint")
                     .padding_x(px(2))
                     .text_size(px(11.5f))
                     .text_color(palette_color(app, entry::MUTED_TEXT))
                     .child(slash::picked_slash_placeholder(*view.picked)));
  }
  return column;
}

}  // namespace kestrov_ide::workspace::composer
