#include "app/workspace/frame/status_bar.h"

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/overlay/tooltip.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::frame {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

toolkit::Div& engine_item(const EngineStatusLabel& engine, toolkit::ClickHandler click,
                          const toolkit::App& app) {
  const toolkit::Hsla color = kit::tone_color(engine.tone, app);
  toolkit::Div& item =
      toolkit::div().id("status-engine").flex().flex_row().items_center().gap(px(6)).min_w(px(0));
  if (engine.busy) {
    item.child(kit::working_spinner(color, 12));
  } else {
    item.child(toolkit::div().flex_none().size(px(6)).rounded_full().bg(color));
  }
  item.child(toolkit::div().truncate().child(engine.text));
  if (engine.detail != engine.text) item.tooltip(widgets::tooltip_text(engine.detail));
  if (click) item.cursor_pointer().on_click(std::move(click));
  return item;
}

toolkit::Div& turns_item(std::size_t running) {
  return toolkit::div()
      .id("status-turns")
      .flex_none()
      .child(running_turns_text(running))
      .tooltip(widgets::tooltip_text(
          fmt::format(fmt::runtime(tr("Mỗi tài khoản chạy tối đa {} lượt cùng lúc; tin gửi thêm "
                                      "sẽ chờ tới lượt",
                                      "Up to {} turns run at once per account; more messages "
                                      "wait their turn")),
                      TURNS_PER_ACCOUNT)));
}

kit::Btn& workbench_button(bool shown, toolkit::ClickHandler toggle) {
  return kit::Btn::create("status-workbench")
      .size(kit::BtnSize::Small)
      .variant(kit::BtnVariant::Ghost)
      .icon(shown ? widgets::IconName::PanelRightClose : widgets::IconName::PanelRightOpen)
      .selected(shown)
      .tooltip(
          fmt::format(fmt::runtime(tr("Workbench: thay đổi, file, Git, terminal, xem trước ({})",
                                      "Workbench: changes, files, Git, terminal, preview ({})")),
                      "Ctrl+B"))
      .on_click(std::move(toggle));
}

}  // namespace

std::string running_turns_text(std::size_t running) {
  return fmt::format(fmt::runtime(tr("{}/{} lượt đang chạy", "{}/{} turns running")), running,
                     TURNS_PER_ACCOUNT);
}

toolkit::Div& render_status_bar(const StatusBarInputs& inputs, toolkit::AnyElement items,
                                toolkit::ClickHandler toggle_workbench,
                                toolkit::ClickHandler restart_core, const toolkit::App& app) {
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  toolkit::Div& right = toolkit::div().flex().flex_row().items_center().flex_none().gap(px(8));
  if (inputs.running_turns > 0) right.child(turns_item(inputs.running_turns));
  right.child(workbench_button(inputs.workbench_shown, std::move(toggle_workbench)))
      .child(
          toolkit::div()
              .id("status-version")
              .flex_none()
              .child(fmt::format("v{}", inputs.version))
              .tooltip(widgets::tooltip_text(fmt::format("KESTROV Ruderuz {}", inputs.version))));
  return toolkit::div()
      .id("status-bar")
      .flex()
      .flex_row()
      .items_center()
      .flex_none()
      .h(px(STATUS_BAR_HEIGHT))
      .padding_x(px(10))
      .gap(px(12))
      .border_top(1)
      .border_color(colors.status_bar_border)
      .bg(colors.status_bar_background)
      .text_size(px(12))
      .text_color(colors.muted_text)
      .child(engine_item(inputs.engine, std::move(restart_core), app))
      .child(toolkit::div().flex().flex_row().items_center().gap(px(8)).min_w(px(0)).child(items))
      .child(toolkit::div().flex_1())
      .child(right);
}

}  // namespace kestrov_ide::workspace::frame
