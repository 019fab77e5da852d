#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/workspace/steps/step_summary.h"

namespace kestrov_ide_engine::conversation {
struct TimelineEntry;
}

// The rows of a turn's step card.
namespace kestrov_ide::workspace::steps {

struct StepGroup {
  StepSummary summary;
  // Positions, in the entries given to build_step_groups, of the entries folded into this
  // row; empty for the row of the live command.
  std::vector<std::size_t> indices;
  bool operator==(const StepGroup&) const = default;
};

// The rows of a run of entries: one per command, tool call, web search or file change,
// adjacent reads and adjacent edits folded into one row, and a last row for `live_command`
// (the command the running turn's status names) when no entry stands for it.
std::vector<StepGroup> build_step_groups(
    std::span<const kestrov_ide_engine::conversation::TimelineEntry* const> entries,
    std::optional<std::string_view> live_command);

}  // namespace kestrov_ide::workspace::steps
