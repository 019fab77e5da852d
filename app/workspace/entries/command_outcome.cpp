#include "app/workspace/entries/command_outcome.h"

#include <fmt/format.h>

#include "app/workspace/entries/work_row_parts.h"
#include "kernel/bilingual.h"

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

std::string expected_exit_note(const steps::BenignExit& expected) {
  const bool english = kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
  switch (expected.kind) {
    case steps::BenignExitKind::NotGitRepo:
      return english ? fmt::format("not a Git repo · exit {}", expected.exit_code)
                     : fmt::format("chưa có Git · mã {}", expected.exit_code);
    case steps::BenignExitKind::NoCommitsYet:
      return english ? fmt::format("no commits yet · exit {}", expected.exit_code)
                     : fmt::format("chưa có commit · mã {}", expected.exit_code);
    case steps::BenignExitKind::NoMatches:
      return english ? "no matches" : "không có kết quả";
    case steps::BenignExitKind::Info:
      break;
  }
  return english ? fmt::format("info · exit {}", expected.exit_code)
                 : fmt::format("thông tin · mã {}", expected.exit_code);
}

}  // namespace kestrov_ide::workspace::entries
