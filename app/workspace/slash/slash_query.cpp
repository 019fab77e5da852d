#include "app/workspace/slash/slash_query.h"

#include <algorithm>

#include "kernel/text.h"

namespace kestrov_ide::workspace::slash {
namespace {

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The byte length of the text up to its first Unicode white space.
std::size_t up_to_blank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(text, next))) break;
    pos = next;
  }
  return pos;
}

}  // namespace

std::optional<std::string> slash_command_lookup(std::string_view composer_text) {
  if (!composer_text.starts_with('/')) return std::nullopt;
  const std::string_view rest = composer_text.substr(1);
  if (up_to_blank(rest) != rest.size()) return std::nullopt;
  if (rest.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  return kestrov_kernel::ascii_lower(rest);
}

std::optional<SlashInvocation> parse_slash_command(std::string_view text) {
  const std::string_view line = kestrov_kernel::trim_unicode(text);
  if (!line.starts_with('/')) return std::nullopt;
  const std::string_view rest = line.substr(1);
  const std::size_t word_end = up_to_blank(rest);
  const std::string_view word = rest.substr(0, word_end);
  // Also refuses a slash alone and a slash followed by a blank.
  if (word.empty() || !std::ranges::all_of(word, is_word_char)) return std::nullopt;
  return SlashInvocation{kestrov_kernel::ascii_lower(word),
                         std::string(kestrov_kernel::trim_unicode(rest.substr(word_end)))};
}

}  // namespace kestrov_ide::workspace::slash
