#include "engine/core/core_exit.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace kestrov_ide_engine::core {
namespace {

using binary::ExitStatus;

TEST(CoreExitTextTest, StatusFollowedByTheNewestErrorOrPanicLine) {
  using Exit = std::expected<ExitStatus, std::error_code>;
  struct Case {
    Exit exit;
    std::vector<std::string> tail;
    std::string expected;
  } cases[] = {
      {ExitStatus::exited(1),
       {"started", "2026 ERROR disk full"},
       "exit status: 1: 2026 ERROR disk full"},
      {ExitStatus::exited(1),
       {"thread panicked at x", "ERROR newer"},
       "exit status: 1: ERROR newer"},
      {ExitStatus::exited(1),
       {"ERROR old", "panicked older", "fine"},
       "exit status: 1: panicked older"},
      {ExitStatus::exited(0), {"an error in lower case"}, "exit status: 0"},
      {ExitStatus::exited(2), {}, "exit status: 2"},
      {ExitStatus::killed_by(SIGKILL), {}, "signal: 9 (SIGKILL)"},
      {ExitStatus::killed_by(SIGSEGV, true), {}, "signal: 11 (SIGSEGV) (core dumped)"},
      {std::unexpected(std::make_error_code(std::errc::no_child_process)),
       {},
       "unknown exit (No child processes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(core_exit_text(c.exit, c.tail), c.expected);
}

}  // namespace
}  // namespace kestrov_ide_engine::core
