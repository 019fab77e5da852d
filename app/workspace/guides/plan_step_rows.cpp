#include "app/workspace/guides/plan_step_rows.h"

#include <utility>

#include "app/kit/busy.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/tone.h"
#include "app/workspace/guides/plan_guides.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::guides {

namespace {

using kestrov_ide_engine::timeline::PlanStep;
using kestrov_ide_engine::timeline::STEP_IN_PROGRESS;
using kestrov_ide_engine::timeline::STEP_PENDING;
using toolkit::px;

constexpr std::size_t BRAND = 17;

toolkit::AnyElement step_icon(toolkit::Svg& icon, toolkit::Hsla color) {
  return icon.flex_none().size(px(14)).text_color(color);
}

}  // namespace

toolkit::Div& plan_step_row(const PlanStep& step, const toolkit::App& app) {
  toolkit::Div& cell = toolkit::div().flex().flex_none().w(px(16)).items_center().justify_center();
  if (step.status == STEP_PENDING) {
    cell.child(toolkit::div().size(px(10)).rounded_full().border(1).border_color(
        kit::palette_color(app, kit::entry::MUTED_TEXT)));
  } else if (step.status == STEP_IN_PROGRESS) {
    cell.child(kit::working_spinner(kit::palette_color(app, BRAND), 12));
  } else {
    cell.child(step_icon(widgets::icon(widgets::IconName::CircleCheck),
                         kit::tone_color(kit::Tone::Ok, app)));
  }
  const bool done = step_completed(step.status);
  toolkit::Div& text =
      toolkit::div()
          .flex_1()
          .min_w(px(0))
          .whitespace_normal()
          .text_size(px(12.5f))
          .text_color(kit::palette_color(app, done ? kit::entry::MUTED_TEXT : kit::entry::TEXT))
          .child(strip_step_marks(step.step));
  if (step.status == STEP_IN_PROGRESS) text.font_weight(500);
  if (done) text.line_through();
  return toolkit::div().flex().flex_row().items_center().min_h(px(28)).gap(px(9)).child(cell).child(
      text);
}

toolkit::Div& plan_head_step_row(const PlanStep& step, bool awaiting_user, bool running,
                                 const toolkit::App& app) {
  toolkit::AnyElement icon;
  toolkit::Hsla ink;
  if (step.status == STEP_PENDING) {
    ink = kit::palette_color(app, kit::entry::MUTED_TEXT);
    icon = step_icon(widgets::svg_icon("clock-3"), ink);
  } else if (step.status == STEP_IN_PROGRESS && awaiting_user) {
    ink = kit::tone_color(kit::Tone::Warn, app);
    icon = step_icon(widgets::svg_icon("clock-3"), ink);
  } else if (step.status == STEP_IN_PROGRESS && !running) {
    ink = kit::palette_color(app, kit::entry::TEXT);
    icon = step_icon(widgets::svg_icon("clock-3"), ink);
  } else if (step.status == STEP_IN_PROGRESS) {
    ink = kit::palette_color(app, kit::entry::TEXT);
    icon = kit::working_spinner(kit::palette_color(app, BRAND), 12);
  } else {
    ink = kit::tone_color(kit::Tone::Ok, app);
    icon = step_icon(widgets::icon(widgets::IconName::CircleCheck), ink);
  }
  toolkit::Div& text =
      toolkit::div().min_w(px(0)).truncate().text_color(ink).child(strip_step_marks(step.step));
  if (step.status == STEP_IN_PROGRESS) text.font_weight(500);
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .flex_none()
      .max_w(px(180))
      .gap(px(5))
      .text_size(px(13))
      .child(std::move(icon))
      .child(text);
}

}  // namespace kestrov_ide::workspace::guides
