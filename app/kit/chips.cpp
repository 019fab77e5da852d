#include "app/kit/chips.h"

#include <string>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_lines.h"

namespace kestrov_ide::kit {

using toolkit::px;

// Chips and caps are grey whatever the tone of the row around them.
toolkit::Div& chip(std::uint64_t count, const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .min_w(px(20))
      .h(px(20))
      .padding_x(px(6))
      .rounded_full()
      .bg(palette_color(app, entry::SOFT_GREY))
      .text_size(px(11.5f))
      .text_color(palette_color(app, entry::TEXT_GREY))
      .flex()
      .items_center()
      .justify_center()
      .child(std::to_string(count))
      .font_features(TABULAR_FIGURES());
}

toolkit::Div& badge(std::string_view label, Tone tone, bool dot, const toolkit::App& app) {
  const toolkit::Hsla text = tone_color(tone, app);
  toolkit::Div& pill = toolkit::div()
                           .flex()
                           .flex_row()
                           .items_center()
                           .flex_none()
                           .h(px(22))
                           .padding_x(px(8))
                           .gap(px(5))
                           .rounded_full()
                           .bg(tone_soft_color(tone, app))
                           .border(1)
                           .border_color(tone_tint_color(tone, app))
                           .text_size(px(12.5f))
                           .font_weight(500)
                           .text_color(text);
  if (dot) pill.child(toolkit::div().size(px(6)).rounded_full().bg(text));
  return pill.child(label);
}

toolkit::Div& kbd(std::string_view label, const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .h(px(20))
      .padding_x(px(6))
      .rounded(px(5))
      .border(1)
      .border_color(palette_color(app, entry::TINT_GREY))
      .bg(palette_color(app, entry::SOFT_GREY))
      .text_size(px(11.5f))
      .text_color(palette_color(app, entry::MUTED_TEXT))
      .flex()
      .items_center()
      .child(label)
      .font_features(TABULAR_FIGURES());
}

}  // namespace kestrov_ide::kit
