#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Whether a command that ended with a non-zero exit code really failed. Every view that
// marks runs as failed asks this one function, so all of them count failures alike: a run
// with an exit code failed exactly when the code is not 0 and this gives nothing.
namespace kestrov_ide::workspace::steps {

enum class BenignExitKind : std::uint8_t {
  NotGitRepo = 0,    // a read-only git command found no usable repository
  NoCommitsYet = 1,  // a read-only git command in a repository without commits
  NoMatches = 2,     // a search ended with 1 and printed nothing
  Info = 3,          // a probe, listing, search or read ended non-zero without an error
};

struct BenignExit {
  BenignExitKind kind = BenignExitKind::Info;
  std::int32_t exit_code = 0;  // the run's own exit code
  bool operator==(const BenignExit&) const = default;
};

std::optional<BenignExit> classify_command_run(std::string_view command, std::string_view output,
                                               std::optional<std::int32_t> exit_code);

// Whether a finished run with this exit code counts as failed.
bool command_run_failed(std::string_view command, std::string_view output,
                        std::optional<std::int32_t> exit_code);

}  // namespace kestrov_ide::workspace::steps
