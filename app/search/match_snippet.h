#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The excerpt of a line shown for one match of the project search.
namespace kestrov_ide::search {

// At most this many characters before the match.
inline constexpr std::size_t SNIPPET_BEFORE = 54;
// At most this many characters from the excerpt's start, unless the match reaches further.
inline constexpr std::size_t SNIPPET_LENGTH = 160;

struct MatchSnippet {
  std::string text;
  // The match's byte range in `text`; the end never beyond it.
  std::size_t match_start = 0;
  std::size_t match_end = 0;

  bool operator==(const MatchSnippet&) const = default;
};

// Where the line's indentation ends: the byte offset of its first character that is not white
// space, or its size when it has none.
std::size_t indentation_end(std::string_view line);

// The excerpt of valid UTF-8 `line` around the match at bytes [`match_start`, `match_end`):
// from the end of the indentation (or the match, when it starts inside it) but at most 54
// characters before the match, to the line's end or 160 characters on, or the match's end
// when that is further. Cuts fall between characters.
MatchSnippet match_snippet(std::string_view line, std::size_t indent_end, std::size_t match_start,
                           std::size_t match_end);

}  // namespace kestrov_ide::search
