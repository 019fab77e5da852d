#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "app/workspace/slash/slash_commands.h"

// What Send does with the composer's text when no command is picked.
namespace kestrov_ide::workspace::slash {

// The text is no command: it goes out as an ordinary prompt.
struct SendAsPrompt {
  bool operator==(const SendAsPrompt&) const = default;
};

// A known command, under its name also when an alias was typed; the composer is emptied.
struct RunSlashCommand {
  const SlashCommand* command;
  std::string argument;

  bool operator==(const RunSlashCommand&) const = default;
};

// An unknown word: an information notice with this text, and the composer keeps its text.
struct UnknownSlashCommand {
  std::string message;

  bool operator==(const UnknownSlashCommand&) const = default;
};

using SlashLine = std::variant<SendAsPrompt, RunSlashCommand, UnknownSlashCommand>;

// An unknown word that has an argument and resembles no command is a prompt after all (a
// line that starts with a path, say); otherwise the user is told about the word.
SlashLine resolve_slash_line(std::string_view text);

}  // namespace kestrov_ide::workspace::slash
