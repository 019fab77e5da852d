#include "app/workspace/sessions/session_list_merge.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::sessions {
namespace {

SessionSummary core(std::string id, std::int64_t at, std::string title = "core") {
  return {std::move(id), EngineKind::Core, std::move(title), std::nullopt, std::nullopt, at};
}
SessionSummary roverar(std::string id, std::int64_t at) {
  return {std::move(id), EngineKind::Harness, "roverar", std::nullopt, std::nullopt, at};
}

std::vector<std::string> ids(const std::vector<SessionSummary>& sessions) {
  std::vector<std::string> out;
  for (const auto& s : sessions) out.push_back(s.id);
  return out;
}

TEST(SessionPages, EngineThreadsAreMarkedWithTheirKind) {
  kestrov_ide_engine::records::ThreadPage page;
  page.threads.push_back({"t1", "Title", "/w", "m", 42, true, true});
  page.next_cursor = "c2";
  EXPECT_EQ(session_page_of(page, EngineKind::Harness),
            (SessionPage{{{"t1", EngineKind::Harness, "Title", "/w", "m", 42}}, "c2"}));
}

TEST(SessionPages, JoinKeepsThePrimarysRecordsAndCursor) {
  const EngineError down = EngineError::message("the core is not running");
  struct Case {
    const char* name;
    PageResult primary;
    std::optional<PageResult> second;
    PageResult expected;
  };
  const std::vector<Case> cases = {
      {"no Roverar", SessionPage{{core("a", 1)}, "c"}, std::nullopt,
       SessionPage{{core("a", 1)}, "c"}},
      {"Roverar failed", SessionPage{{core("a", 1)}, "c"},
       PageResult(std::unexpected(EngineError::message("x"))), SessionPage{{core("a", 1)}, "c"}},
      {"core failed", PageResult(std::unexpected(down)), SessionPage{{roverar("r", 5)}, "rc"},
       SessionPage{{roverar("r", 5)}, std::nullopt}},
      {"both failed", PageResult(std::unexpected(down)),
       PageResult(std::unexpected(EngineError::message("x"))), PageResult(std::unexpected(down))},
      // A session both list is shown once, as the core has it; newest first; equal times keep
      // the core ahead; the Roverar's cursor is dropped.
      {"both", SessionPage{{core("a", 10), core("b", 5), core("c", 1)}, "c2"},
       SessionPage{{roverar("b", 99), roverar("d", 5), roverar("e", 20), roverar("d", 7)}, "rc"},
       SessionPage{{roverar("e", 20), core("a", 10), core("b", 5), roverar("d", 5), core("c", 1)},
                   "c2"}},
  };
  for (const Case& c : cases) {
    PageResult joined = join_session_pages(c.primary, c.second);
    ASSERT_EQ(joined.has_value(), c.expected.has_value()) << c.name;
    if (joined) {
      EXPECT_EQ(*joined, *c.expected) << c.name;
    } else {
      EXPECT_EQ(joined.error(), c.expected.error()) << c.name;
    }
  }
}

TEST(SessionPages, CacheKeys) {
  EXPECT_EQ(session_cache_key("main", EngineKind::Core, false, "/w/app"), "main\nagent\n/w/app");
  EXPECT_EQ(session_cache_key("main", EngineKind::Harness, false, "/w/app"), "main\nagent\n/w/app");
  EXPECT_EQ(session_cache_key("work", EngineKind::Chat, false, "/w/app"), "work\nchat\n");
  EXPECT_EQ(session_cache_key("", EngineKind::Core, false, std::nullopt), "\nagent\n");
  EXPECT_EQ(session_cache_key("main", EngineKind::Core, true, "/w/app"), std::nullopt);
}

TEST(SessionPages, StaleWhenTheWindowMovedOn) {
  const SessionListContext agent{EngineKind::Core, false, "/w/a", "main"};
  const SessionListContext chat{EngineKind::Chat, false, std::nullopt, "main"};
  struct Case {
    const char* name;
    SessionListContext request;
    SessionListContext now;
    bool stale;
  };
  const std::vector<Case> cases = {
      {"same", agent, agent, false},
      {"core to Roverar", agent, {EngineKind::Harness, false, "/w/a", "main"}, false},
      {"to Chat AI", agent, {EngineKind::Chat, false, "/w/a", "main"}, true},
      {"from Chat AI", chat, {EngineKind::Core, false, std::nullopt, "main"}, true},
      {"Chat AI, folder opened", chat, {EngineKind::Chat, false, "/w/b", "main"}, false},
      {"other folder", agent, {EngineKind::Core, false, "/w/b", "main"}, true},
      {"folder closed", agent, {EngineKind::Core, false, std::nullopt, "main"}, true},
      {"remote link came", agent, {EngineKind::Core, true, "/w/a", "main"}, true},
      {"account switched", agent, {EngineKind::Core, false, "/w/a", "work"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(session_page_is_stale(c.request, c.now), c.stale) << c.name;
}

TEST(SessionPages, FirstPageReplacesAllButFreshSessionsItLacks) {
  ShownSessionList list;
  list.sessions = {core("fresh", 1), core("old", 2), core("fresh-listed", 3, "old title"),
                   core("paged", 4)};
  list.first_page_loading = true;
  list.error_text = "Could not list the sessions: earlier";
  const std::set<std::string> fresh = {"fresh", "fresh-listed", "not-shown"};

  ASSERT_TRUE(apply_session_page(
      list, SessionPage{{core("new", 9), core("fresh-listed", 8, "engine")}, "next"}, false,
      fresh));
  EXPECT_EQ(ids(list.sessions), (std::vector<std::string>{"fresh", "new", "fresh-listed"}));
  EXPECT_EQ(list.sessions[2].title, "engine");
  EXPECT_EQ(list.next_cursor, "next");
  EXPECT_FALSE(list.error_text);
  EXPECT_FALSE(list.first_page_loading);

  EXPECT_FALSE(apply_session_page(list, SessionPage{{core("more", 1)}, std::nullopt}, true, fresh));
  EXPECT_EQ(ids(list.sessions), (std::vector<std::string>{"fresh", "new", "fresh-listed", "more"}));
  EXPECT_EQ(list.next_cursor, std::nullopt);

  // An empty first page empties the list (and is cached so).
  ASSERT_TRUE(apply_session_page(list, SessionPage{}, false, {}));
  EXPECT_TRUE(list.sessions.empty());
}

TEST(SessionPages, AFailedLoadKeepsTheShownList) {
  bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = true;
  ShownSessionList list;
  list.sessions = {core("cached", 1)};
  list.next_cursor = "c";
  list.first_page_loading = true;
  EXPECT_FALSE(apply_session_page(
      list, PageResult(std::unexpected(EngineError::core("malformed answer"))), false, {}));
  EXPECT_EQ(ids(list.sessions), std::vector<std::string>{"cached"});
  EXPECT_EQ(list.next_cursor, "c");
  EXPECT_FALSE(list.first_page_loading);
  EXPECT_EQ(list.error_text, "Could not list the sessions: malformed answer");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(sessions_list_error_text("x"), "Không liệt kê được phiên: x");
  kestrov_kernel::UI_ENGLISH = english;
}

TEST(SessionPages, NewestSessionPrefersTheLaterOnATie) {
  EXPECT_EQ(newest_session_index({}), std::nullopt);
  const std::vector<SessionSummary> tie = {core("a", 3), core("b", 7), core("c", 7), core("d", 1)};
  EXPECT_EQ(newest_session_index(tie), 2u);
  const std::vector<SessionSummary> one = {core("a", -5)};
  EXPECT_EQ(newest_session_index(one), 0u);
}

TEST(SessionPages, CachedListShowsFirstOnlyForAFullRefreshOfAnEmptyList) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  const std::string key = "main\nagent\n/w/a";
  const std::vector<SessionSummary> cached = {core("c1", 5), core("c2", 4)};
  kestrov_ide::sessions::write_sessions_cache(key, cached);

  EXPECT_EQ(cached_sessions_to_show(false, {}, key), cached);
  EXPECT_EQ(cached_sessions_to_show(false, {}, "main\nagent\n/w/other"),
            std::vector<SessionSummary>{});
  EXPECT_EQ(cached_sessions_to_show(true, {}, key), std::nullopt);
  EXPECT_EQ(cached_sessions_to_show(false, cached, key), std::nullopt);
  EXPECT_EQ(cached_sessions_to_show(false, {}, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::sessions
