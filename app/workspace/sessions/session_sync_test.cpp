#include "app/workspace/sessions/session_sync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::sessions {
namespace {

using kestrov_ide_engine::api::EngineError;
using kestrov_ide_engine::cli::CliOutput;

TEST(SessionSync, CommandLines) {
  EXPECT_EQ(sync_sessions_args(),
            (std::vector<std::string>{"sync", "sessions", "--json", "--limit", "50"}));
  EXPECT_EQ(sync_fetch_args("thr_1"),
            (std::vector<std::string>{"sync", "fetch", "thr_1", "--json"}));
}

TEST(SessionSync, ListingOutputBecomesRecordsOrOneLineOfError) {
  struct Case {
    CliOutput output;
    std::vector<SyncedSession> records;  // when it succeeds
    std::string error;                   // the error's text otherwise
  };
  const std::vector<Case> cases = {
      {{0, R"([{"id":"s1","title":"A"}])", ""}, {{"s1", "A", "", "", ""}}, ""},
      {{0, "  []\n", "warning: slow disk\n"}, {}, ""},
      {{0, R"({"unexpected":"shape"})", ""}, {}, ""},
      // Failed runs: the first meaningful line, without the CLI's label.
      {{1, "", "\n\nError: not signed in\nrun kestrov login\n"}, {}, "not signed in"},
      {{2, "\nLỗi: mất kết nối\nchi tiết", " \t\n"}, {}, "mất kết nối"},
      {{-1, "[]", "Killed"}, {}, "Killed"},
  };
  for (const Case& c : cases) {
    auto read = synced_sessions_from_output(c.output);
    if (c.error.empty()) {
      ASSERT_TRUE(read) << c.output.stdout_text << ": " << read.error().text();
      EXPECT_EQ(*read, c.records);
    } else {
      ASSERT_FALSE(read) << c.output.stdout_text;
      EXPECT_EQ(read.error(), EngineError::core(c.error));
    }
  }
}

TEST(SessionSync, MalformedJsonNamesLineAndColumn) {
  struct Case {
    std::string stdout_text;
    std::string ends_with;
  };
  const std::vector<Case> cases = {
      {"", "at line 1 column 1"},
      {"[{\"id\":", "at line 1 column 8"},
      {"[\n  {\"id\": \"s1\"},\n  {\"id\": }\n]", "at line 3 column 10"},
      {"not json", "at line 1 column 2"},
      {"[] trailing", "at line 1 column 6"},
      // Invalid UTF-8 inside a text.
      {"[{\"id\":\"s\xff\"}]", "at line 1 column 10"},
  };
  for (const Case& c : cases) {
    auto read = synced_sessions_from_output({0, c.stdout_text, ""});
    ASSERT_FALSE(read) << c.stdout_text;
    ASSERT_TRUE(read.error().is<EngineError::Message>());
    const std::string text = read.error().text();
    EXPECT_TRUE(text.ends_with(c.ends_with)) << c.stdout_text << " -> " << text;
    EXPECT_FALSE(text.starts_with("[json.exception")) << text;
  }
  auto read = synced_sessions_from_output({0, "[1,", ""});
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().text(),
            "syntax error while parsing value - unexpected end of input; expected '[', '{', or "
            "a literal at line 1 column 4");
}

TEST(SessionSync, FetchSucceedsOnExitZeroWithoutReadingTheOutput) {
  EXPECT_TRUE(session_fetch_result({0, "not json at all", "noise"}));
  auto failed = session_fetch_result({1, "", "Error: session thr_1 not found\n"});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), EngineError::core("session thr_1 not found"));
  auto stdout_only = session_fetch_result({3, "Lỗi: hết hạn\n", "   "});
  ASSERT_FALSE(stdout_only);
  EXPECT_EQ(stdout_only.error(), EngineError::core("hết hạn"));
}

TEST(SessionSync, NoticesInBothLanguages) {
  bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(downloading_session_notice(), "Downloading the session from the account…");
  EXPECT_EQ(session_download_failed_notice("gone"), "Could not download the session: gone");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(downloading_session_notice(), "Đang tải phiên từ tài khoản…");
  EXPECT_EQ(session_download_failed_notice("{}"), "Không tải được phiên: {}");
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::workspace::sessions
