#include "app/workspace/builders/task_rows.h"

#include <charconv>
#include <cmath>

#include "app/kit/cards.h"
#include "app/kit/chips.h"
#include "app/kit/format.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_lines.h"
#include "app/kit/tone.h"
#include "app/workspace/builders/local_time.h"
#include "app/workspace/builders/task_run_status.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::builders {
namespace {

using toolkit::px;

constexpr std::size_t RESULT_CHARS = 400;
constexpr std::size_t RESULT_LINES = 3;

toolkit::Hsla border_color(const PageContext& page) {
  return kit::palette_color(page.app, kit::entry::DIVIDER);
}
toolkit::Hsla muted_text(const PageContext& page) {
  return kit::palette_color(page.app, kit::entry::TEXT_GREY);
}

// The whole text as a decimal number; none for anything else.
std::optional<double> decimal(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> task_run_meta_parts(const TaskRun& run, bool vietnamese_money) {
  std::vector<std::string> parts;
  if (run.source == "manual") parts.emplace_back(kestrov_kernel::tr("chạy tay", "run by hand"));
  if (auto cost = decimal(run.cost); cost && std::isfinite(*cost) && *cost > 0)
    parts.push_back(kit::format_money({"VND", *cost}, vietnamese_money));
  return parts;
}

std::optional<std::string> task_run_result_text(const TaskRun& run) {
  const std::optional<std::string>& result = run.error_message ? run.error_message : run.output;
  if (!result) return std::nullopt;
  return std::string(
      kestrov_kernel::first_chars(kestrov_kernel::trim_unicode(*result), RESULT_CHARS));
}

const std::string& task_run_shown_time(const TaskRun& run) {
  if (run.finished_at) return *run.finished_at;
  if (run.started_at) return *run.started_at;
  return run.due_at;
}

toolkit::Div& task_run_row(const PageContext& page, const TaskRun& run, bool first_row) {
  const RunKind kind = run_kind_of(run.status);
  toolkit::Div& line = toolkit::div().flex().flex_row().items_center().gap(px(8));
  line.child(
      kit::badge(task_run_status_text(kind, run.skip_reason), run_tone_of(kind), false, page.app));
  line.child(kit::muted_line(format_short_local_time(task_run_shown_time(run)), page.app));
  if (run.catch_up) line.child(catch_up_chip(run.id, page.app));
  if (auto parts = task_run_meta_parts(run, page.vietnamese_money); !parts.empty()) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " · ") + part;
    line.child(kit::caption(joined, page.app));
  }

  toolkit::Div& row =
      toolkit::div().flex().flex_col().padding_x(px(14)).padding_y(px(9)).gap(px(4)).child(line);
  if (!first_row) row.border_top(1).border_color(border_color(page));
  if (auto result = task_run_result_text(run)) {
    const toolkit::Hsla color =
        kind == RunKind::Failed ? kit::tone_color(kit::Tone::Err, page.app) : muted_text(page);
    row.child(toolkit::div()
                  .text_size(px(12.5f))
                  .text_color(color)
                  .line_clamp(RESULT_LINES)
                  .overflow_hidden()
                  .child(*result));
  }
  return row;
}

toolkit::Div& task_stat_tile(const PageContext& page, std::string_view label, std::string value,
                             std::optional<std::string> caption, bool first_tile) {
  toolkit::Div& tile = toolkit::div()
                           .flex()
                           .flex_col()
                           .flex_1()
                           .min_w(px(0))
                           .padding_x(px(14))
                           .padding_y(px(12))
                           .gap(px(4));
  if (!first_tile) tile.border_left(1).border_color(border_color(page));
  tile.child(kit::section_label(label, page.app))
      .child(toolkit::div()
                 .text_size(px(18))
                 .font_weight(600)
                 .font_features(kit::TABULAR_FIGURES())
                 .child(value));
  if (caption) tile.child(kit::caption(*caption, page.app));
  return tile;
}

toolkit::Div& muted_note(const PageContext& page, std::string_view text) {
  return toolkit::div().text_size(px(12.5f)).text_color(muted_text(page)).child(text);
}

toolkit::Div& today_row_frame(const PageContext& page, bool first_row) {
  toolkit::Div& row = toolkit::div()
                          .flex()
                          .flex_row()
                          .items_center()
                          .min_h(px(40))
                          .padding_x(px(14))
                          .padding_y(px(6))
                          .gap(px(10))
                          .text_size(px(14));
  if (!first_row) row.border_top(1).border_color(border_color(page));
  return row;
}

toolkit::Div& today_notice(const PageContext& page, std::string_view text) {
  return toolkit::div()
      .padding_x(px(14))
      .padding_y(px(12))
      .text_size(px(14))
      .text_color(muted_text(page))
      .child(text);
}

}  // namespace kestrov_ide::workspace::builders
