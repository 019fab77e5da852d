#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/kit/busy.h"
#include "app/kit/cards.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/tone.h"
#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/file_rows.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/entries/task_step_row.h"
#include "app/workspace/entries/user_message_text.h"
#include "kernel/bilingual.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::timeline::PlanStep;
using kestrov_ide_engine::timeline::STEP_COMPLETED;
using kestrov_ide_engine::timeline::STEP_IN_PROGRESS;
using kestrov_ide_engine::timeline::STEP_PENDING;
using toolkit::px;

toolkit::AnyElement step_marker(std::uint8_t status, bool settled, const toolkit::App& app) {
  if (status == STEP_PENDING)
    return toolkit::div().size(px(6)).rounded_full().bg(
        kit::palette_color(app, kit::entry::MUTED_TEXT, 0.45f));
  if (status == STEP_IN_PROGRESS && settled)
    return toolkit::div()
        .size(px(14))
        .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
        .child(widgets::svg_icon("clock-3"));
  if (status == STEP_IN_PROGRESS) return entry_spinner(app);
  return toolkit::div()
      .size(px(16))
      .text_color(kit::tone_color(kit::Tone::Ok, app))
      .child(widgets::svg_icon("circle-check"));
}

}  // namespace

std::string task_steps_title(std::size_t done, std::size_t total) {
  if (kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed))
    return fmt::format("Task steps · {}/{}", done, total);
  return fmt::format("Tiến độ tác vụ · {}/{}", done, total);
}

toolkit::Div& task_step_row(std::string_view entry_key, const PlanStep& step, std::size_t index,
                            bool settled, const EntryContext& ctx, toolkit::Window& window) {
  toolkit::App& app = ctx.app;
  toolkit::Div& row = toolkit::div()
                          .flex()
                          .flex_row()
                          .items_center()
                          .min_h(px(32))
                          .padding_y(px(4))
                          .padding_x(px(14))
                          .gap(px(9));
  if (index > 0) row.border_top(1).border_color(kit::palette_color(app, kit::entry::DIVIDER));
  const toolkit::Hsla color = kit::palette_color(
      app, step.status == STEP_COMPLETED ? kit::entry::TEXT_GREY : kit::entry::TEXT);
  toolkit::Div& text = toolkit::div().flex_1().min_w(px(0)).text_size(px(14)).text_color(color);
  if (looks_like_markdown(step.step))
    text.child(answer::ai_markdown_view(
        toolkit::ElementId(fmt::format("todo-step-{}-{}", entry_key, index)), step.step, color, 14,
        app, window));
  else
    text.child(step.step);
  return row
      .child(toolkit::div().flex().flex_none().w(px(16)).justify_center().child(
          step_marker(step.status, settled, app)))
      .child(text);
}

toolkit::AnyElement render_todo_list_entry(const TimelineEntry& entry, const Item::StepList& item,
                                           const EntryContext& ctx, toolkit::Window& window) {
  toolkit::App& app = ctx.app;
  const auto done = static_cast<std::size_t>(std::ranges::count_if(
      item.steps, [](const PlanStep& step) { return step.status == STEP_COMPLETED; }));
  toolkit::Div& card = kit::card(app).flex().flex_col().w_full();
  card.child(entry_card_header("circle-check", task_steps_title(done, item.steps.size()), app));
  if (item.explanation) {
    card.child(toolkit::div().padding_x(px(14)).padding_bottom(px(8)).text_size(px(12.5f)).child(
        answer::ai_markdown_view(toolkit::ElementId(fmt::format("todo-note-{}", entry.key)),
                                 *item.explanation, kit::palette_color(app, kit::entry::TEXT_GREY),
                                 12.5f, app, window)));
  }
  for (std::size_t i = 0; i < item.steps.size(); ++i)
    card.child(task_step_row(entry.key, item.steps[i], i, entry.settled, ctx, window));
  return card;
}

}  // namespace kestrov_ide::workspace::entries
