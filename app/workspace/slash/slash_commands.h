#pragma once

#include <span>
#include <string_view>

#include "kernel/bilingual.h"

// The composer's slash commands: the fixed catalogue and lookups by word.
namespace kestrov_ide::workspace::slash {

// One command of the catalogue; every entry is static and never changes.
struct SlashCommand {
  // Lower-case ASCII word, unique in the catalogue; the command runs under it.
  std::string_view name;
  // Further lower-case words that reach the same command.
  std::span<const std::string_view> aliases;
  // Shown after the name in the popup, as is in both languages; empty without an argument.
  std::string_view arg_hint;
  kestrov_kernel::TextPair description;

  // Chooses the composer's placeholder while the command is picked.
  bool takes_arg() const { return !arg_hint.empty(); }
};

// All commands, in the popup's order when nothing follows the slash; the order is also the
// last tie-break of every ranking and suggestion.
extern const std::span<const SlashCommand> SLASH_COMMANDS;

// The first command whose name or one of whose aliases equals `word` byte for byte
// (callers lower-case first), or null.
const SlashCommand* find_slash_command(std::string_view word);

// The one-line description of the command named `name` in the UI language; any other word
// gets a generic label.
std::string_view slash_command_description(std::string_view name);

}  // namespace kestrov_ide::workspace::slash
