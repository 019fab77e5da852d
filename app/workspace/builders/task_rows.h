#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/builders/task_run.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The rows, tiles and notes of the scheduled-tasks page, the Today overview and the
// Remote Control page. Each builder draws in the theme's mode of the moment, keeps no
// state and attaches no handler.
namespace kestrov_ide::workspace::builders {

// What a page hands every builder.
struct PageContext {
  const toolkit::App& app;
  // Money with "." between thousands (format_money's Vietnamese separators).
  bool vietnamese_money = false;
};

// What a run row says besides its badge: "run by hand" and the cost when above 0.
std::vector<std::string> task_run_meta_parts(const TaskRun& run, bool vietnamese_money);
// The text under a run row: its error, else its output, trimmed and cut to 400
// characters; none when the run has neither.
std::optional<std::string> task_run_result_text(const TaskRun& run);
// The instant a run row shows: when it finished, else started, else was due.
const std::string& task_run_shown_time(const TaskRun& run);

// One run: its state badge, its time, the catch-up chip of a missed run and its meta
// parts, with the result text below (in the danger colour when the run failed). Every row
// but the first has a hairline above it.
toolkit::Div& task_run_row(const PageContext& page, const TaskRun& run, bool first_row);

// A figure at the top of the tasks page: its label, the value in tabular figures and an
// optional caption. Tiles share the row equally; every tile but the first has a hairline
// on its left.
toolkit::Div& task_stat_tile(const PageContext& page, std::string_view label, std::string value,
                             std::optional<std::string> caption, bool first_tile);

// One line of secondary text in the muted colour.
toolkit::Div& muted_note(const PageContext& page, std::string_view text);

// An empty row of the Today overview for the page's own children; every row but the first
// has a hairline above it.
toolkit::Div& today_row_frame(const PageContext& page, bool first_row);

// A muted block of text on the Today overview ("Nothing overdue or due today.").
toolkit::Div& today_notice(const PageContext& page, std::string_view text);

}  // namespace kestrov_ide::workspace::builders
