#include "app/workspace/sessions/synced_sessions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide::workspace::sessions {
namespace {

using kestrov_kernel::Json;

TEST(SyncedSessions, ReadsAnswersOfEveryShape) {
  struct Case {
    const char* answer;
    std::vector<SyncedSession> expected;
  };
  const std::vector<Case> cases = {
      {R"([{"id":"s1","title":"Fix  the\n build ","updated_at":"2026-01-02T03:04:05Z",
           "device":"laptop","project":"/work/app"},
          {"id":"s2"}])",
       {{"s1", "Fix the build", "2026-01-02T03:04:05Z", "laptop", "/work/app"},
        {"s2", "", "", "", ""}}},
      {"[]", {}},
      // Not a list: no records, never an error.
      {"{}", {}},
      {R"({"sessions":[{"id":"s1"}]})", {}},
      {"null", {}},
      {R"("s1")", {}},
      // Elements without a non-empty text id are skipped; the rest keep their order.
      {R"([{"id":7},{"id":""},{"title":"no id"},"s0",null,[{"id":"inner"}],{"id":"s3"},{"id":"s4"}])",
       {{"s3", "", "", "", ""}, {"s4", "", "", "", ""}}},
      // Members of the wrong type read as empty texts.
      {R"([{"id":"s5","title":5,"updated_at":1700000000,"device":null,"project":["p"]}])",
       {{"s5", "", "", "", ""}}},
      // A title of white space only is empty.
      {R"([{"id":"s6","title":" \t\n\u00a0\u3000 "}])", {{"s6", "", "", "", ""}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_session_list(Json::parse(c.answer)), c.expected) << c.answer;
}

TEST(SyncedSessions, KeepsTextsWithInvalidUtf8AsTheyCame) {
  Json list = Json::array();
  Json element = Json::object();
  element["id"] = std::string("s\xff");
  element["title"] = std::string(" a\xc3  b\xff ");
  list.push_back(element);
  EXPECT_EQ(parse_session_list(list),
            (std::vector<SyncedSession>{{"s\xff", "a\xc3 b\xff", "", "", ""}}));
}

TEST(SyncedSessions, ReadingStopsAtTheEndOfTheArray) {
  Json list = Json::parse(R"([{"id":"a"},{"id":""},{"id":"b"},{"id":3}])");
  auto at = list.cbegin();
  auto first = read_synced_session(at, list.cend());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "a");
  auto second = read_synced_session(at, list.cend());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, "b");
  EXPECT_FALSE(read_synced_session(at, list.cend()));
  EXPECT_TRUE(at == list.cend());
  EXPECT_FALSE(read_synced_session(at, list.cend()));
}

TEST(SyncedSessions, CollapsesEveryRunOfWhiteSpace) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain", "plain"},
      {"  lead and trail  ", "lead and trail"},
      {"tab\tline\nfeed\r\nend", "tab line feed end"},
      {"nbsp\u00a0ideographic\u3000space", "nbsp ideographic space"},
      {"Việt  Nam", "Việt Nam"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(collapse_white_space(text), expected);
}

}  // namespace
}  // namespace kestrov_ide::workspace::sessions
