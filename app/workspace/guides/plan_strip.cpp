#include "app/workspace/guides/plan_strip.h"

#include <fmt/format.h>

#include <utility>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/guides/plan_guides.h"
#include "app/workspace/guides/plan_step_rows.h"
#include "kernel/bilingual.h"
#include "widgets/icons/icon.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::guides {

namespace {

using kestrov_ide_engine::timeline::PlanStep;
using kestrov_kernel::tr;
using toolkit::px;

constexpr std::size_t SURFACE_2 = 3;
constexpr std::size_t BORDER_SUBTLE = 6;
constexpr std::size_t SUBTLE = 9;

toolkit::Div& head(const PlanStripInputs& inputs, toolkit::ClickHandler toggle,
                   const toolkit::App& app) {
  toolkit::Div& chips =
      toolkit::div().flex().flex_row().items_center().flex_1().min_w(px(0)).overflow_hidden().gap(
          px(14));
  for (const PlanStep& step : inputs.steps)
    chips.child(plan_head_step_row(step, inputs.awaiting_user, inputs.running, app));
  const std::string count = fmt::format(fmt::runtime(tr("Kế hoạch {}/{}", "Plan {}/{}")),
                                        completed_steps(inputs.steps), inputs.steps.size());
  return toolkit::div()
      .id("plan-strip-head")
      .flex()
      .flex_row()
      .items_center()
      .h(px(40))
      .padding_x(px(20))
      .gap(px(14))
      .bg(kit::palette_color(app, SURFACE_2))
      .cursor_pointer()
      .tooltip(widgets::tooltip_text(std::string(inputs.expanded
                                                     ? tr("Thu gọn kế hoạch", "Collapse the plan")
                                                     : tr("Xem mọi bước", "Show every step"))))
      .on_click(std::move(toggle))
      .child(toolkit::div()
                 .flex()
                 .flex_row()
                 .items_center()
                 .flex_none()
                 .gap(px(6))
                 .text_size(px(13))
                 .font_weight(600)
                 .text_color(kit::palette_color(app, kit::entry::TEXT))
                 .child(widgets::svg_icon("list-todo")
                            .flex_none()
                            .size(px(15))
                            .text_color(kit::palette_color(app, kit::entry::TEXT_GREY)))
                 .child(count))
      .child(chips)
      .child(widgets::icon(inputs.expanded ? widgets::IconName::ChevronUp
                                           : widgets::IconName::ChevronDown)
                 .flex_none()
                 .size(px(16))
                 .text_color(kit::palette_color(app, SUBTLE)));
}

toolkit::Div& step_list(const std::vector<PlanStep>& steps, const toolkit::App& app) {
  toolkit::Div& list =
      toolkit::div()
          .id("plan-strip-steps")
          .flex()
          .flex_col()
          .max_h(px(220))
          .overflow_scroll()
          .overflow_x_hidden()
          .padding_x(px(20))
          .padding_y(px(8))
          .gap(px(2))
          .bg(kit::palette_color(app, kit::entry::SURFACE))
          .border_top(1)
          .border_color(kit::rgb_to_hsla(kit::theme_is_dark(app) ? 0x25272C : 0xECEDEF));
  for (const PlanStep& step : steps) list.child(plan_step_row(step, app));
  return list;
}

}  // namespace

toolkit::Div& plan_strip(const PlanStripInputs& inputs, toolkit::ClickHandler toggle,
                         const toolkit::App& app) {
  toolkit::Div& strip = toolkit::div()
                            .id("plan-strip")
                            .flex()
                            .flex_col()
                            .flex_none()
                            .w_full()
                            .border_bottom(1)
                            .border_color(kit::palette_color(app, BORDER_SUBTLE))
                            .child(head(inputs, std::move(toggle), app));
  if (inputs.expanded) strip.child(step_list(inputs.steps, app));
  return strip;
}

}  // namespace kestrov_ide::workspace::guides
