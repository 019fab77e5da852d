#include "app/workspace/frame/notice_toast.h"

#include "app/kit/btn.h"
#include "app/kit/tone.h"
#include "app/workspace/frame/status_bar.h"
#include "kernel/bilingual.h"
#include "toolkit/element/div.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::frame {

namespace {

using toolkit::px;

kit::Tone notice_tone(std::uint8_t kind) {
  switch (kind) {
    case 1:
      return kit::Tone::Warn;
    case 2:
      return kit::Tone::Err;
    default:
      return kit::Tone::Brand;
  }
}

}  // namespace

toolkit::AnyElement notice_toast(std::uint8_t kind, std::string_view text,
                                 toolkit::ClickHandler dismiss, const toolkit::App& app) {
  if (text.empty()) return {};
  const widgets::Theme& theme = widgets::theme(app);
  const toolkit::Hsla shadow =
      theme.is_dark() ? toolkit::Hsla{0, 0, 0, 0.45f} : toolkit::Hsla{0, 0, 0, 0.12f};
  toolkit::Div& card =
      toolkit::div()
          .id("notice")
          .flex()
          .flex_row()
          .items_center()
          .gap(px(10))
          .max_w(px(560))
          .min_h(px(40))
          .padding_left(px(14))
          .padding_right(px(6))
          .padding_y(px(6))
          .rounded(px(10))
          .border(1)
          .border_color(theme.colors.border)
          .bg(theme.colors.popover_background)
          .text_color(theme.colors.popover_text)
          .text_size(px(13))
          .shadow(toolkit::BoxShadow{shadow, {0, 4}, 16, 0})
          .block_mouse()
          .child(toolkit::div().flex_none().size(px(8)).rounded_full().bg(
              kit::tone_color(notice_tone(kind), app)))
          .child(toolkit::div().flex_1().min_w(px(0)).whitespace_normal().child(text))
          .child(kit::Btn::create("notice-dismiss")
                     .size(kit::BtnSize::Small)
                     .variant(kit::BtnVariant::Ghost)
                     .icon(widgets::IconName::Close)
                     .tooltip(kestrov_kernel::tr("Đóng", "Close"))
                     .on_click(std::move(dismiss)));
  // A full-width row above the status bar centres the card; the row itself lets the
  // pointer through to the chat beside the card.
  return toolkit::div()
      .absolute()
      .left(px(0))
      .right(px(0))
      .bottom(px(STATUS_BAR_HEIGHT + 12))
      .flex()
      .flex_row()
      .justify_center()
      .child(card);
}

}  // namespace kestrov_ide::workspace::frame
