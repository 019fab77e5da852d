#include "app/search/match_snippet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/text.h"

namespace kestrov_ide::search {
namespace {

// Byte offset of character `chars` of `text`.
std::size_t at_char(std::string_view text, std::size_t chars) {
  return kestrov_kernel::first_chars(text, chars).size();
}

struct SnippetCase {
  const char* name;
  std::string line;
  // The match, in characters.
  std::size_t match_char;
  std::size_t match_chars;
  // The expected excerpt, in characters of the line.
  std::size_t first_char;
  std::size_t end_char;
};

std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(MatchSnippet, StartsAfterTheIndentAndKeepsAtMost54CharactersBefore) {
  std::string plain300 = repeat("abcdefghij", 30);
  std::string accented300 = repeat("đường phố ", 30);
  const std::vector<SnippetCase> cases{
      {"indent dropped", std::string(10, ' ') + "xxneedle", 12, 6, 10, 18},
      {"match inside the indent", "    \tneedle", 2, 1, 2, 11},
      {"unicode indent", "\u3000\u00a0code()", 4, 1, 2, 8},
      {"far into a long line", plain300, 100, 5, 46, 206},
      {"exactly 54 before", plain300.substr(0, 100), 54, 1, 0, 100},
      {"55 before", plain300.substr(0, 100), 55, 1, 1, 100},
      {"accented text cuts between characters", accented300, 100, 5, 46, 206},
      {"a match beyond 160 characters is kept whole", plain300, 10, 250, 0, 260},
      {"short line whole", "int x = 1;", 4, 1, 0, 10},
  };
  for (const auto& c : cases) {
    std::size_t start = at_char(c.line, c.match_char);
    std::size_t end = at_char(c.line, c.match_char + c.match_chars);
    MatchSnippet snippet = match_snippet(c.line, indentation_end(c.line), start, end);
    std::size_t first = at_char(c.line, c.first_char);
    EXPECT_EQ(snippet.text, c.line.substr(first, at_char(c.line, c.end_char) - first)) << c.name;
    EXPECT_EQ(snippet.match_start, start - first) << c.name;
    EXPECT_EQ(snippet.match_end, end - first) << c.name;
  }
}

TEST(MatchSnippet, IndentationEndsAtTheFirstNonSpaceCharacter) {
  EXPECT_EQ(indentation_end("  \tx "), 3u);
  EXPECT_EQ(indentation_end("\u2003y"), 3u);
  EXPECT_EQ(indentation_end("   "), 3u);
  EXPECT_EQ(indentation_end(""), 0u);
}

}  // namespace
}  // namespace kestrov_ide::search
