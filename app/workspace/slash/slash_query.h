#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which part of the composer's text is a slash word.
namespace kestrov_ide::workspace::slash {

// The word being typed for the popup: the text after a slash that is the very first byte,
// ASCII-lower-cased. None when the text does not start with "/", holds any white space after
// it (a blank closes the popup), or a second "/" or a "\" (a typed path). "/" alone gives "".
std::optional<std::string> slash_command_lookup(std::string_view composer_text);

// A slash line that is sent: the command word (lower-cased) and its argument.
struct SlashInvocation {
  std::string word;
  // Trimmed at both ends; keeps its case and inner spaces; may be empty.
  std::string argument;

  bool operator==(const SlashInvocation&) const = default;
};

// Splits a sent text, trimmed first, into the command word and its argument. None, so that
// the text goes out as an ordinary prompt, when it does not start with "/", when a blank or
// nothing follows the slash, or when the word holds anything but ASCII letters, digits, "-"
// and "_" (a path such as /usr/bin).
std::optional<SlashInvocation> parse_slash_command(std::string_view text);

}  // namespace kestrov_ide::workspace::slash
