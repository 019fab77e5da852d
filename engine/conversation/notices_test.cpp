#include "engine/conversation/notices.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::conversation {
namespace {

std::optional<timeline::NoticeDetail> retrying_detail() {
  timeline::NoticeDetail detail;
  detail.retrying = true;
  return detail;
}

std::optional<timeline::NoticeDetail> coded(std::string code) {
  timeline::NoticeDetail detail;
  detail.code = std::move(code);
  return detail;
}

TEST(ReconnectingNotice, ByTextOrByTheRetryFlag) {
  const std::optional<timeline::NoticeDetail> none;
  struct Case {
    std::string_view text;
    const std::optional<timeline::NoticeDetail>& detail;
    bool reconnecting;
  } cases[] = {
      {"  Reconnecting... 2/5", none, true},
      {"\u00A0RECONNECTING", none, true},
      {"Trying to reconnect", none, false},
      {"Reconnectin", none, false},
      {"", none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_reconnecting_notice(c.text, c.detail), c.reconnecting);
  }
  EXPECT_TRUE(is_reconnecting_notice("Stream disconnected", retrying_detail()));
  EXPECT_FALSE(is_reconnecting_notice("Stream disconnected", coded("x")));
}

TEST(NoticeShape, NumbersBecomeOneMark) {
  EXPECT_EQ(notice_shape("  attempt 2/5 "), "attempt #/#");
  EXPECT_EQ(notice_shape("status 502 after 1200ms"), "status # after #ms");
  EXPECT_EQ(notice_shape("#12"), "#");
  EXPECT_EQ(notice_shape("no digits"), "no digits");
}

TEST(NoticeRepeats, Table) {
  const std::optional<timeline::NoticeDetail> none;
  const auto class_a = coded("ServerOverloaded");
  const auto class_b = coded("RateLimited");
  struct Case {
    const char* name;
    NoticeView last;
    bool last_resolved;
    NoticeView next;
    bool repeats;
  } cases[] = {
      {"reconnect after reconnect",
       {"Reconnecting... 1/5", none, 1},
       false,
       {"Reconnecting... 2/5", none, 1},
       true},
      {"final error replaces a reconnect",
       {"Reconnecting... 5/5", none, 1},
       false,
       {"stream ended", none, 2},
       true},
      {"a plain warning does not replace a reconnect",
       {"Reconnecting... 5/5", none, 1},
       false,
       {"disk almost full", none, 1},
       false},
      {"resolved notices are never repeated",
       {"status 500", none, 2},
       true,
       {"status 500", none, 2},
       false},
      {"numbers differ only", {"status 500", none, 2}, false, {"status 502", none, 2}, true},
      {"same class", {"status 500", class_a, 2}, false, {"status 502", class_a, 2}, true},
      {"classes differ", {"status 500", class_a, 2}, false, {"status 502", class_b, 2}, false},
      {"only the new one has a class",
       {"status 500", none, 2},
       false,
       {"status 502", class_a, 2},
       false},
      {"levels differ", {"Rate limited 30s", none, 1}, false, {"Rate limited 45s", none, 2}, false},
      {"texts differ", {"Rate limited 30s", none, 1}, false, {"Quota used up", none, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(notice_repeats(c.last, c.last_resolved, c.next), c.repeats);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::conversation
