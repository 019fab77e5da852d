#include "app/kit/menu_triggers.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "toolkit/element/style.h"
#include "widgets/icons/icon.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;
using toolkit::rgba;

constexpr std::size_t DANGER = 28;
constexpr std::size_t BRAND = entry::ACCENT_LIGHT;  // the brand in both modes' tables

}  // namespace

ComposerChip::ComposerChip(toolkit::Div& base, std::string_view label)
    : base_(&base), label_(label) {}

toolkit::AnyElement ComposerChip::render(toolkit::Window&, toolkit::App& app) {
  toolkit::Div& chip = *base_;
  if (icon_only_) {
    chip.w(px(28)).justify_center().child(leading_);
  } else {
    chip.padding_x(px(9));
    if (prefix_) {
      chip.bg(palette_color(app, entry::SURFACE))
          .border_color(palette_color(app, entry::TINT_GREY))
          .text_color(palette_color(app, entry::TEXT));
    }
    if (!hide_leading_) chip.child(leading_);
    if (prefix_) {
      chip.child(toolkit::div()
                     .flex_none()
                     .font_weight(400)
                     .text_color(palette_color(app, entry::MUTED_TEXT))
                     .child(*prefix_));
    }
    toolkit::Div& value = toolkit::div().overflow_hidden().whitespace_nowrap().truncate();
    if (max_label_width_) value.max_w(px(*max_label_width_));
    chip.child(value.child(label_))
        .child(widgets::svg_icon("chevron-down")
                   .size(px(12))
                   .text_color(palette_color(app, entry::MUTED_TEXT))
                   .opacity(0.8f));
  }
  if (selected_) {
    const bool dark = theme_is_dark(app);
    chip.bg(dark ? rgba(0xffffff, 0.10f) : rgba(0x000000, 0.065f))
        .border_color(dark ? rgba(0xffffff, 0.13f) : rgba(0x000000, 0.13f))
        .text_color(palette_color(app, entry::TEXT));
  }
  return chip;
}

ContextTextTrigger::ContextTextTrigger(toolkit::ElementId id, std::string_view label,
                                       std::string_view tooltip)
    : id_(std::move(id)), label_(label), tooltip_(tooltip) {}

toolkit::AnyElement ContextTextTrigger::render(toolkit::Window&, toolkit::App& app) {
  const bool dark = theme_is_dark(app);
  const toolkit::Hsla text =
      palette_color(app, danger_ ? DANGER : (selected_ ? entry::TEXT : entry::MUTED_TEXT));
  const toolkit::Hsla open_tint = palette_color(app, BRAND, dark ? 0.16f : 0.11f);
  const toolkit::Hsla hover_fill =
      selected_ ? open_tint : (dark ? rgba(0xffffff, 0.065f) : rgba(0x000000, 0.05f));
  const toolkit::Hsla hover_text = palette_color(app, entry::TEXT);
  toolkit::Div& row = toolkit::div()
                          .id(id_)
                          .flex()
                          .flex_row()
                          .items_center()
                          .flex_none()
                          .h(px(28))
                          .padding_x(px(7))
                          .rounded(px(8))
                          .cursor_pointer();
  if (selected_) row.bg(open_tint);
  row.hover([hover_fill, hover_text](toolkit::StyleRefinement& style) {
       style.text_color(hover_text).bg(hover_fill);
     })
      .tooltip(widgets::tooltip_text(tooltip_));
  return row.child(
      toolkit::div().whitespace_nowrap().text_size(px(12.5f)).text_color(text).child(label_));
}

toolkit::AnyElement NavMenuRow::render(toolkit::Window&, toolkit::App&) {
  return *row_;
}

}  // namespace kestrov_ide::kit
