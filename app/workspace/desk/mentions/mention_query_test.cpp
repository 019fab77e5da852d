#include "app/workspace/desk/mentions/mention_query.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::desk {
namespace {

TEST(MentionQuery, AMentionStartsAfterWhiteSpaceAndEndsTheText) {
  const std::string long_query(80, 'q');
  const std::string vietnamese_80 = [] {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "ệ";
    return text;
  }();
  const std::pair<std::string, std::optional<MentionQuery>> cases[] = {
      {"look at @src", MentionQuery{8, "src"}},
      {"@", MentionQuery{0, ""}},
      {"@main", MentionQuery{0, "main"}},
      {"see (@ui", MentionQuery{5, "ui"}},
      {"line\n@x", MentionQuery{5, "x"}},
      {"tab\t@x", MentionQuery{4, "x"}},
      // A no-break space is white space too.
      {"a\u00a0@x", MentionQuery{3, "x"}},
      {"mail me@host", std::nullopt},
      {"é@x", std::nullopt},
      {"@src and more", std::nullopt},
      {"@src ", std::nullopt},
      {"@a\u3000b", std::nullopt},
      {"no mention", std::nullopt},
      // Only the last "@" counts.
      {"@one me@two", std::nullopt},
      {"@one @two", MentionQuery{5, "two"}},
      {"@" + long_query, MentionQuery{0, long_query}},
      {"@" + long_query + "q", std::nullopt},
      {"@" + vietnamese_80, MentionQuery{0, vietnamese_80}},
      {"@" + vietnamese_80 + "ệ", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(find_mention_query(text), expected) << text;
}

}  // namespace
}  // namespace kestrov_ide::workspace::desk
