#pragma once

#include <cstdint>
#include <optional>

#include "app/workspace/steps/command_run.h"
#include "engine/timeline/timeline_item.h"

// How a command row reads a command's end: still running, failed, or ended with a
// non-zero exit that is the normal answer of a probe (a search that found nothing).
namespace kestrov_ide::workspace::entries {

struct CommandOutcome {
  bool running = false;
  // Only for a non-zero exit that is no failure.
  std::optional<steps::BenignExit> expected;
  bool failed = false;
  bool operator==(const CommandOutcome&) const = default;
};

// `settled`: the command's turn has ended (or the command itself).
CommandOutcome command_outcome(const kestrov_ide_engine::timeline::TimelineItem::Command& command,
                               bool settled);

}  // namespace kestrov_ide::workspace::entries
