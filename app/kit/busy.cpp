#include "app/kit/busy.h"

#include <fmt/format.h>

#include <array>
#include <numbers>

#include "app/kit/cards.h"
#include "app/kit/chip_frame.h"
#include "app/kit/motion.h"
#include "app/kit/motion_widgets.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "toolkit/element/style.h"
#include "toolkit/scene/display_list.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

// The brand and muted text of the busy widgets: constants equal to palette entries 17
// and 8, so a changed palette does not recolour the spinner's frame.
toolkit::Hsla brand(bool dark) {
  return rgb_to_hsla(dark ? 0x6D8BFF : 0x3B5BFD);
}
toolkit::Hsla muted_text(bool dark) {
  return rgb_to_hsla(dark ? 0xBABDC6 : 0x52525B);
}

// Widths of the two lines of placeholder row i, by i modulo 4.
constexpr std::array<float, 4> FIRST_LINE_WIDTHS = {210, 168, 244, 186};
constexpr std::array<float, 4> SECOND_LINE_WIDTHS = {130, 196, 148, 162};
// The phase step from one placeholder row to the next.
constexpr float ROW_PHASE_STEP = 0.16f;

toolkit::Div& placeholder_row(std::string_view prefix, std::size_t i, const toolkit::App& app) {
  const float offset = static_cast<float>(i) * ROW_PHASE_STEP;
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .min_h(px(42))
      .padding_x(px(14))
      .padding_y(px(8))
      .gap(px(10))
      .border_top(1)
      .border_color(palette_color(app, entry::DIVIDER))
      .child(skeleton_block(22, 22, 6, offset, app)
                 .id(toolkit::ElementId(fmt::format("{}-ico-{}", prefix, i))))
      .child(toolkit::div()
                 .flex()
                 .flex_col()
                 .flex_1()
                 .gap(px(6))
                 .child(skeleton_block(FIRST_LINE_WIDTHS[i % 4], 10, 4, offset + 0.06f, app)
                            .id(toolkit::ElementId(fmt::format("{}-p-{}", prefix, i))))
                 .child(skeleton_block(SECOND_LINE_WIDTHS[i % 4], 8, 4, offset + 0.12f, app)
                            .id(toolkit::ElementId(fmt::format("{}-s-{}", prefix, i)))));
}

}  // namespace

toolkit::Svg& working_spinner(toolkit::Hsla color, float size) {
  if (motion_still()) {
    return widgets::svg_icon("loader-circle").size(px(size)).text_color(color);
  }
  mark_animation_drawn();
  const float turn = static_cast<float>(2 * std::numbers::pi * phase(1.0));
  return widgets::svg_icon("loader")
      .size(toolkit::rems(size <= 14 ? 0.75f : 0.875f))
      .text_color(color)
      .transform(toolkit::Transform{{1, 1}, turn, {}});
}

toolkit::Div& status_chip(std::string_view id, std::string_view label, const toolkit::App& app) {
  const bool dark = theme_is_dark(app);
  const toolkit::Hsla accent = brand(dark);
  return chip_frame(id, app)
      .gap(px(6))
      .border_color(accent.fade(0.28f))
      .bg(accent.fade(0.06f))
      .child(working_spinner(accent, 12))
      .child(breathe(toolkit::div()
                         .id(toolkit::ElementId(fmt::format("{}-label", id)))
                         .text_size(px(12.5f))
                         .font_weight(500)
                         .text_color(muted_text(dark))
                         .child(label)));
}

toolkit::Div& loading_card(std::string_view id_prefix, std::string_view title, std::size_t rows,
                           const toolkit::App& app) {
  const bool dark = theme_is_dark(app);
  toolkit::Div& frame = card(app).flex().flex_col().child(
      toolkit::div()
          .flex()
          .flex_row()
          .items_center()
          .min_h(px(40))
          .padding_x(px(14))
          .padding_y(px(8))
          .gap(px(9))
          .child(sparkle_icon(brand(dark), 13.5f))
          .child(toolkit::div().text_size(px(14)).font_weight(500).child(
              shimmer_text(title, palette_color(app, entry::TEXT)))));
  for (std::size_t i = 0; i < rows; ++i) frame.child(placeholder_row(id_prefix, i, app));
  return frame;
}

}  // namespace kestrov_ide::kit
