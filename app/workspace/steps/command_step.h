#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/steps/step_summary.h"
#include "engine/protocol/item_parts.h"
#include "engine/timeline/timeline_item.h"

// Turns one command entry of a turn into the row its step card shows.
namespace kestrov_ide::workspace::steps {

// What the parser reads of a command entry.
struct CommandEntryView {
  std::string_view command;
  std::string_view output;
  std::optional<std::int32_t> exit_code;
  kestrov_ide_engine::timeline::ItemStatus status =
      kestrov_ide_engine::timeline::ItemStatus::Running;
  bool settled = false;  // the entry's turn has ended
  std::span<const kestrov_ide_engine::protocol::WireCommandAction> actions;
};

// The summary of a command entry: the command running now (when its text equals
// `live_command`), its structured actions, a test run, a search, read or listing by its
// program, or an ordinary command.
StepSummary parse_command_step(const CommandEntryView& entry,
                               std::optional<std::string_view> live_command);

// An ordinary command: `text` cut to 72 characters, and whether it failed.
StepSummary::Command command_step(std::string_view text, std::string_view output,
                                  std::optional<std::int32_t> exit_code,
                                  kestrov_ide_engine::timeline::ItemStatus status, bool settled);

// The first word after the program that is not an option; none at a separator.
std::optional<std::string> first_operand(std::span<const std::string> words);

// The file names a read command ("cat", "head -n 5", "sed -n 1p") prints.
std::vector<std::string> read_targets(std::string_view program, std::span<const std::string> words);

}  // namespace kestrov_ide::workspace::steps
