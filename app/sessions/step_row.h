#pragma once

#include <optional>
#include <string>

#include "app/sessions/step_summary.h"
#include "engine/timeline/timeline_item.h"

namespace kestrov_ide::sessions {

// The one-line description of a timeline item in the UI language, cut to
// STEP_SUMMARY_CHARS characters; none for kinds without one (reasoning, markers) and
// for items with nothing to say (a blank message, a to-do list with no step running).
std::optional<std::string> summarize_step(const kestrov_ide_engine::timeline::TimelineItem& item);

// The item's icon and summary, for the session board's overview.
std::optional<StepRow> step_row(const kestrov_ide_engine::timeline::TimelineItem& item);

}  // namespace kestrov_ide::sessions
