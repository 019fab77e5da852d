#include "app/kit/cards.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/upper.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

// The hairline of cards: constant colours, not palette entries.
toolkit::Hsla card_border(const toolkit::App& app) {
  return theme_is_dark(app) ? toolkit::rgba(0xffffff, 0.075f) : toolkit::rgba(0x000000, 0.08f);
}

}  // namespace

toolkit::Div& card(const toolkit::App& app) {
  return toolkit::div()
      .bg(palette_color(app, entry::SURFACE))
      .border(1)
      .border_color(card_border(app))
      .rounded(px(12))
      .overflow_hidden();
}

toolkit::Div& card_header(std::string_view title, std::optional<widgets::IconName> icon,
                          const toolkit::App& app) {
  toolkit::Div& row = toolkit::div()
                          .flex()
                          .flex_row()
                          .items_center()
                          .h(px(44))
                          .padding_x(px(14))
                          .gap(px(8))
                          .flex_none()
                          .border_bottom(1)
                          .border_color(palette_color(app, entry::DIVIDER));
  if (icon) {
    row.child(widgets::icon(*icon).size(px(16)).text_color(palette_color(app, entry::MUTED_TEXT)));
  }
  // No text colour: the title takes the window's.
  return row.child(
      toolkit::div().flex_1().min_w(px(0)).text_size(px(15)).font_weight(600).child(title));
}

toolkit::Div& sheet_header(std::string_view icon_name, std::string_view title,
                           const toolkit::App& app) {
  const bool dark = theme_is_dark(app);
  const toolkit::Hsla accent = palette_color(app, dark ? entry::ACCENT_DARK : entry::ACCENT_LIGHT);
  toolkit::Div& tile =
      toolkit::div()
          .flex_none()
          .size(px(28))
          .flex()
          .items_center()
          .justify_center()
          .rounded(px(8))
          .border(1)
          .bg(accent.fade(dark ? 0.16f : 0.09f))
          .border_color(accent.fade(dark ? 0.3f : 0.18f))
          .child(widgets::svg_icon(icon_name).size(toolkit::rems(0.875f)).text_color(accent));
  return toolkit::div().flex().flex_row().items_center().min_w(px(0)).gap(px(10)).child(tile).child(
      toolkit::div()
          .min_w(px(0))
          .overflow_hidden()
          .whitespace_nowrap()
          .truncate()
          .text_size(px(15))
          .font_weight(600)
          .text_color(palette_color(app, entry::TEXT))
          .child(title));
}

toolkit::Div& section_label(std::string_view text, const toolkit::App& app) {
  return toolkit::div()
      .text_size(px(11.5f))
      .font_weight(600)
      .text_color(palette_color(app, entry::MUTED_TEXT))
      .child(upper_case_full(text));
}

}  // namespace kestrov_ide::kit
