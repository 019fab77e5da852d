#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The text a command row shows for a command line, and what kind of command it is.
namespace kestrov_ide::workspace::steps {

enum class CommandKind : std::uint8_t { Read = 0, Grep = 1, List = 2, Shell = 3 };

// The command line without a shell wrapper ("bash -lc '…'"), as a slice of `line`.
std::string_view strip_shell_wrapper(std::string_view line);
std::pair<CommandKind, std::string> command_display_text(std::string_view line);

}  // namespace kestrov_ide::workspace::steps
