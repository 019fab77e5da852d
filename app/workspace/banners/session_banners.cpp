#include "app/workspace/banners/session_banners.h"

#include <string>
#include <utility>

#include "app/kit/btn.h"
#include "app/kit/palette.h"
#include "kernel/bilingual.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::banners {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// The row every banner is: its tone's colour washed under the text.
toolkit::Div& banner_row(toolkit::Hsla tone, float wash, float padding_y) {
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .w_full()
      .flex_none()
      .padding_x(px(16))
      .padding_y(px(padding_y))
      .gap(px(8))
      .text_size(px(12.5f))
      .bg(tone.fade(wash));
}

toolkit::Svg& globe(toolkit::Hsla tone) {
  return widgets::icon(widgets::IconName::Globe).flex_none().size(px(14)).text_color(tone);
}

toolkit::Div& banner_text(std::string_view text) {
  return toolkit::div().flex_1().min_w(px(0)).child(std::string(text));
}

kit::Btn& banner_button(std::string_view id, std::string_view label, toolkit::ClickHandler click) {
  return kit::Btn::create(id)
      .size(kit::BtnSize::Small)
      .variant(kit::BtnVariant::Secondary)
      .label(label)
      .on_click(std::move(click));
}

}  // namespace

toolkit::Div& remote_banner(std::string_view text, RemoteBannerHandlers handlers,
                            const toolkit::App& app) {
  const toolkit::Hsla info = widgets::theme(app).colors.info_background;
  const toolkit::Hsla hairline =
      kit::theme_is_dark(app) ? toolkit::Hsla{0, 0, 1, 0.075f} : toolkit::Hsla{0, 0, 0, 0.08f};
  return banner_row(info, 0.10f, 6)
      .id("remote-banner")
      .border_bottom(1)
      .border_color(hairline)
      .child(globe(info))
      .child(banner_text(text).cursor_pointer().on_mouse_down(toolkit::MouseButton::Left,
                                                              std::move(handlers.open_page)))
      .child(
          banner_button("remote-banner-off", tr("Tắt", "Turn off"), std::move(handlers.turn_off)))
      .child(kit::Btn::create("remote-banner-hide")
                 .size(kit::BtnSize::Small)
                 .variant(kit::BtnVariant::Ghost)
                 .icon(widgets::IconName::Close)
                 .label(tr("Ẩn", "Hide"))
                 .tooltip(tr("Ẩn thanh thông báo này (trạng thái vẫn hiện ở thanh dưới cùng)",
                             "Hide this banner (the status stays in the status bar)"))
                 .on_click(std::move(handlers.hide)));
}

toolkit::Div& control_banner(const ControlLine& line, toolkit::ClickHandler leave,
                             const toolkit::App& app) {
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  const toolkit::Hsla tone = line.warning ? colors.warning_background : colors.info_background;
  return banner_row(tone, 0.12f, 6)
      .id("control-banner")
      .child(globe(tone))
      .child(banner_text(line.text))
      .child(banner_button("control-exit", tr("Thoát", "Leave"), std::move(leave)));
}

toolkit::Div& core_banner(const CoreLine& line, toolkit::ClickHandler restart,
                          const toolkit::App& app) {
  toolkit::Div& row = banner_row(widgets::theme(app).colors.warning_background, 0.12f, 8)
                          .child(banner_text(line.text));
  if (line.can_restart)
    row.child(banner_button("core-restart", tr("Khởi động lại lõi", "Restart the core"),
                            std::move(restart)));
  return row;
}

}  // namespace kestrov_ide::workspace::banners
