#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::workspace::desk {

// The mention being typed at the end of the composer text: the byte position of its "@"
// and the text after it, possibly empty.
struct MentionQuery {
  std::size_t at = 0;
  std::string query;

  bool operator==(const MentionQuery&) const = default;
};

// Queries longer than this many characters are taken for text, not a mention.
inline constexpr std::size_t MAX_MENTION_QUERY_CHARS = 80;

// The last "@" of `text` starts a mention when it opens the text or follows white space or
// "(" (so an e-mail address does not), and no white space follows it.
std::optional<MentionQuery> find_mention_query(std::string_view text);

}  // namespace kestrov_ide::workspace::desk
