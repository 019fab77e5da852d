#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the user is told when a sent slash word names no command.
namespace kestrov_ide::workspace::slash {

// The name of the command closest to a mistyped `word` (without its "/"), or none. A
// two-byte word suggests the first command with a name or alias that begins with it; a
// longer word the command with the fewest edits, a word that begins a name or alias counting
// as none, within 1 edit for words of up to 4 bytes and 2 for longer ones. Ties go to the
// earlier command; shorter words get nothing.
std::optional<std::string_view> suggest_slash_command(std::string_view word);

// The notice for an unknown `word`, naming `suggestion` when there is one.
std::string unknown_command_message(std::string_view word,
                                    std::optional<std::string_view> suggestion);

}  // namespace kestrov_ide::workspace::slash
