#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/timeline/timeline_item.h"

// How a command row reads a command's end: still running, failed, or ended with a
// non-zero exit that is the normal answer of a probe (a search that found nothing).
namespace kestrov_ide::workspace::entries {

enum class ExpectedExitKind : std::uint8_t { NotGitRepo, NoCommitsYet, NoMatches, Informational };

struct ExpectedExit {
  ExpectedExitKind kind;
  std::int32_t exit_code;
  bool operator==(const ExpectedExit&) const = default;
};

struct CommandOutcome {
  bool running = false;
  // Only for a non-zero exit that is no failure.
  std::optional<ExpectedExit> expected;
  bool failed = false;
  bool operator==(const CommandOutcome&) const = default;
};

// `settled`: the command's turn has ended (or the command itself).
CommandOutcome command_outcome(const kestrov_ide_engine::timeline::TimelineItem::Command& command,
                               bool settled);
// The badge of an expected exit: "no matches", "not a Git repo · exit 128".
std::string expected_exit_note(const ExpectedExit& expected);

}  // namespace kestrov_ide::workspace::entries
