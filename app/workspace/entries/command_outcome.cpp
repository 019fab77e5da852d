#include "app/workspace/entries/command_outcome.h"

#include "app/workspace/entries/work_row_parts.h"

namespace kestrov_ide::workspace::entries {

CommandOutcome command_outcome(const kestrov_ide_engine::timeline::TimelineItem::Command& command,
                               bool settled) {
  CommandOutcome outcome;
  outcome.running = work_is_running(command.status, settled);
  outcome.expected =
      steps::classify_command_run(command.command, command.output, command.exit_code);
  if (command.status == WorkStatus::Declined)
    outcome.failed = false;
  else if (command.exit_code && *command.exit_code != 0)
    outcome.failed = !outcome.expected;
  else
    // Without a code, or with code 0 beside a failed status, the status tells.
    outcome.failed = command.status == WorkStatus::Failed;
  return outcome;
}

}  // namespace kestrov_ide::workspace::entries
