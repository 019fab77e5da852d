#include "engine/core/core_exit.h"

#include <fmt/format.h>

#include <string.h>

namespace kestrov_ide_engine::core {

namespace {

std::string status_text(const std::expected<binary::ExitStatus, std::error_code>& exit) {
  if (!exit) return fmt::format("unknown exit ({})", exit.error().message());
  if (!exit->signaled) return fmt::format("exit status: {}", exit->code);
  const char* abbrev = ::sigabbrev_np(exit->signal);
  std::string name = abbrev != nullptr ? fmt::format(" (SIG{})", abbrev) : std::string();
  return fmt::format("signal: {}{}{}", exit->signal, name,
                     exit->core_dumped ? " (core dumped)" : "");
}

}  // namespace

std::string core_exit_text(const std::expected<binary::ExitStatus, std::error_code>& exit,
                           const std::vector<std::string>& stderr_tail) {
  std::string status = status_text(exit);
  for (auto it = stderr_tail.rbegin(); it != stderr_tail.rend(); ++it) {
    if (it->find("ERROR") != std::string::npos || it->find("panicked") != std::string::npos) {
      return fmt::format("{}: {}", status, *it);
    }
  }
  return status;
}

}  // namespace kestrov_ide_engine::core
