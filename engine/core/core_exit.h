#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/binary/child_command.h"

namespace kestrov_ide_engine::core {

// How the core ended, for the user and the supervisor: "exit status: 1", "signal: 9 (SIGKILL)"
// or "unknown exit (…)", followed by ": " and the newest standard-error line that holds
// "ERROR" or "panicked", when there is one.
std::string core_exit_text(const std::expected<binary::ExitStatus, std::error_code>& exit,
                           const std::vector<std::string>& stderr_tail);

}  // namespace kestrov_ide_engine::core
