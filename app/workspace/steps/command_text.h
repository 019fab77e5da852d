#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The text a command row shows for a command line, and what kind of command it is.
namespace kestrov_ide::workspace::steps {

enum class CommandKind : std::uint8_t { Read = 0, Grep = 1, List = 2, Shell = 3 };

// The command line without a POSIX shell wrapper ("bash -lc '…'") and one pair of outer
// quotes, as a slice of `line`.
std::string_view strip_shell_wrapper(std::string_view line);
// The command on one line (a shell wrapper removed, lines joined) and the kind of its first
// program: a read, a search, a listing or anything else.
std::pair<CommandKind, std::string> command_display_text(std::string_view line);

}  // namespace kestrov_ide::workspace::steps
