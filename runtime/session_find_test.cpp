#include "runtime/session_find.h"

#include <gtest/gtest.h>

namespace kestrov_runtime {
namespace {

using Texts = std::vector<std::string>;
using Matches = std::vector<FindMatch>;

TEST(SessionFind, FindsNonOverlappingOccurrencesInEntryOrder) {
  struct Case {
    const char* query;
    bool case_sensitive;
    Texts texts;
    Matches expected;
  };
  const Case cases[] = {
      {"aa", false, {"aaaa"}, {{0, 0, 2}, {0, 2, 4}}},
      {"AA", false, {"aaaa"}, {{0, 0, 2}, {0, 2, 4}}},
      {"AA", true, {"aaaa"}, {}},
      {"aa", true, {"aAaa"}, {{0, 2, 4}}},
      {"  Fix \t", false, {"no", "fix it, FIX it"}, {{1, 0, 3}, {1, 8, 11}}},
      {"\u3000x\u00a0", false, {"x"}, {{0, 0, 1}}},
      {"ÉCOLE", false, {"une école"}, {{0, 4, 10}}},
      {"TIẾNG VIỆT", false, {"Tiếng Việt"}, {{0, 0, 14}}},
      {"ΟΔΟΣ", false, {"ΟΔΟΣ ΚΑΙ"}, {{0, 0, 8}}},
      {"é", true, {"É"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    SessionFind find{.query = c.query, .case_sensitive = c.case_sensitive};
    find.refresh(c.texts);
    EXPECT_EQ(find.matches, c.expected);
  }
}

TEST(SessionFind, OffsetsOfIgnoredCaseReferToTheLowerCasedText) {
  // "İ" lower-cases to "i" and a combining dot: three bytes for two.
  SessionFind find{.query = "x"};
  find.refresh(Texts{"İx"});
  EXPECT_EQ(find.matches, (Matches{{0, 3, 4}}));
}

TEST(SessionFind, BlankQueryClearsTheMatches) {
  SessionFind find{.query = "a", .current = 1};
  find.refresh(Texts{"a a a"});
  ASSERT_EQ(find.matches.size(), 3u);
  find.query = "   ";
  find.refresh(Texts{"a a a"});
  EXPECT_TRUE(find.matches.empty());
  EXPECT_EQ(find.current, 0u);
}

TEST(SessionFind, CurrentIsClampedToTheLastMatch) {
  SessionFind find{.query = "a", .current = 2};
  find.refresh(Texts{"a a a"});
  EXPECT_EQ(find.current, 2u);
  find.refresh(Texts{"a", "a"});
  EXPECT_EQ(find.current, 1u);
  find.refresh(Texts{"b"});
  EXPECT_EQ(find.current, 0u);
  find.refresh({});
  EXPECT_TRUE(find.matches.empty());
}

}  // namespace
}  // namespace kestrov_runtime
