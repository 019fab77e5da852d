#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "app/kit/chips.h"
#include "app/kit/tone.h"
#include "app/workspace/entries/command_outcome.h"
#include "app/workspace/entries/entry_labels.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/entries/work_row_parts.h"
#include "app/workspace/entries/work_texts.h"
#include "app/workspace/output_text/output_text.h"
#include "kernel/bilingual.h"
#include "toolkit/element/element.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

// A command row opens to the last lines of its output.
constexpr std::size_t SHOWN_OUTPUT_LINES = 12;

toolkit::AnyElement command_mark(const CommandOutcome& outcome, steps::CommandKind kind,
                                 const toolkit::App& app) {
  if (outcome.running) return entry_spinner(app);
  if (outcome.failed) return work_failed_icon(app);
  if (outcome.expected) return work_icon("info", entry_muted_color(app));
  return work_icon(command_kind_icon(kind), entry_muted_color(app));
}

std::string failure_badge_text(std::optional<std::int32_t> exit_code) {
  // A failure reported with exit code 0 names no code: "exit code 0" would read as success.
  if (exit_code && *exit_code != 0)
    return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
               ? fmt::format("exit code {}", *exit_code)
               : fmt::format("mã thoát {}", *exit_code);
  return std::string(kestrov_kernel::tr("lỗi", "failed"));
}

}  // namespace

toolkit::AnyElement render_command_execution(const TimelineEntry& entry, const Item::Command& item,
                                             const EntryContext& ctx, toolkit::Window&) {
  const toolkit::App& app = ctx.app;
  const bool dark = widgets::is_dark(app);
  const CommandOutcome outcome = command_outcome(item, entry.settled);
  std::string tail = output_text::tail_output_lines(item.output, SHOWN_OUTPUT_LINES);
  const bool has_output = !tail.empty();
  const bool open = (outcome.running || outcome.failed) != ctx.is_expanded(entry.key);
  auto [kind, display] = steps::command_display_text(item.command);

  toolkit::Div& line = entry_lead_row(command_mark(outcome, kind, app), app)
                           .id(toolkit::ElementId("cmd-row-" + entry.key));
  line.child(toolkit::div()
                 .flex_none()
                 .font_weight(500)
                 .text_color(toolkit::rgb(dark ? 0xBABDC6 : 0x52525B))
                 .child(command_kind_label(kind)))
      .child(toolkit::div().flex_none().text_color(entry_muted_color(app)).child("·"))
      .child(toolkit::div().flex_1().min_w(px(0)).overflow_hidden().child(
          code_chip(std::move(display), app)));
  if (outcome.failed)
    line.child(kit::badge(failure_badge_text(item.exit_code), kit::Tone::Err, true, app));
  if (outcome.expected)
    line.child(kit::badge(benign_exit_label(*outcome.expected), kit::Tone::Neutral, false, app));
  if (!outcome.running)
    if (const auto duration = command_duration_text(item.duration_ms))
      line.child(toolkit::div()
                     .flex_none()
                     .text_size(px(11.5f))
                     .text_color(entry_muted_color(app))
                     .child(*duration));
  if (!outcome.expected && item.status != WorkStatus::Failed && !outcome.running && !outcome.failed)
    line.child(work_status_caption(item.status, app));
  if (has_output) {
    line.child(work_chevron(open, app));
    make_expand_toggle(line, entry.key, ctx);
  }
  if (!open || !has_output) return line;
  return toolkit::div().flex().flex_col().gap(px(5)).child(line).child(
      work_output_block(std::move(tail), outcome.failed, app)
          .id(toolkit::ElementId("cmd-out-" + entry.key)));
}

}  // namespace kestrov_ide::workspace::entries
