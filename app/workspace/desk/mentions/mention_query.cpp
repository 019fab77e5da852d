#include "app/workspace/desk/mentions/mention_query.h"

#include "kernel/text.h"

namespace kestrov_ide::workspace::desk {

namespace {

bool has_white_space(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(text, pos))) return true;
  }
  return false;
}

// Whether the character that ends just before `end` is white space or "(".
bool opens_mention(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  // Back to the first byte of the last UTF-8 sequence.
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::string_view last = text.substr(start, end - start);
  if (last == "(") return true;
  return has_white_space(last);
}

}  // namespace

std::optional<MentionQuery> find_mention_query(std::string_view text) {
  const std::size_t at = text.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  if (at > 0 && !opens_mention(text, at)) return std::nullopt;
  std::string_view query = text.substr(at + 1);
  if (has_white_space(query)) return std::nullopt;
  if (kestrov_kernel::count_chars(query) > MAX_MENTION_QUERY_CHARS) return std::nullopt;
  return MentionQuery{at, std::string(query)};
}

}  // namespace kestrov_ide::workspace::desk
