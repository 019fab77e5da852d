#include "storage/search_index.h"

#include <gtest/gtest.h>

#include "kernel/testing_dir.h"
#include "storage/testing_raw_db.h"

namespace kestrov_storage {
namespace {

using kestrov_kernel::TempDir;

struct SearchIndexTest : ::testing::Test {
  TempDir dir;
  std::filesystem::path path = dir.path() / "nested" / "search.db";
  SearchIndex index = SearchIndex::open(path).value();

  void fill(RawDb& raw) {
    raw.exec(
        "INSERT INTO sessions_fts VALUES ('s1', 'Fix the parser', 'm', 'p'), "
        "('s2', 'Other', 'm', 'p');"
        "INSERT INTO messages_fts VALUES ('s1', 0, 't', 'm', 'p', 'hello'), "
        "('s1', 1, 't', 'm', 'p', 'world'), ('s2', 0, 't', 'm', 'p', 'kept');");
  }
};

TEST_F(SearchIndexTest, CreatesBothFullTextTablesInWalModeAndReopens) {
  RawDb raw(path);
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  EXPECT_NE(raw.text("SELECT sql FROM sqlite_master WHERE name = 'messages_fts'")
                .find("remove_diacritics 2"),
            std::string::npos);
  fill(raw);
  // Accents are ignored by the tokenizer.
  EXPECT_EQ(raw.text("SELECT session_id FROM sessions_fts WHERE sessions_fts MATCH 'pársér'"),
            "s1");
  EXPECT_TRUE(SearchIndex::open(path).has_value());
  EXPECT_EQ(raw.count("sessions_fts"), 2);
}

TEST_F(SearchIndexTest, DeletesOnlyTheSessionsRows) {
  RawDb raw(path);
  fill(raw);
  ASSERT_TRUE(index.delete_session_rows("s1").has_value());
  EXPECT_EQ(raw.text("SELECT group_concat(session_id) FROM sessions_fts"), "s2");
  EXPECT_EQ(raw.text("SELECT group_concat(body) FROM messages_fts"), "kept");
  EXPECT_TRUE(index.delete_session_rows("unknown").has_value());
}

TEST_F(SearchIndexTest, AFailedSecondDeleteRollsBackTheFirst) {
  RawDb raw(path);
  fill(raw);
  raw.exec("DROP TABLE messages_fts");
  auto result = index.delete_session_rows("s1");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text(), "SQLite error: no such table: messages_fts");
  EXPECT_EQ(raw.count("sessions_fts"), 2);

  // Nothing is left open: the next deletion runs and commits on its own.
  raw.exec("CREATE VIRTUAL TABLE messages_fts USING fts5(session_id UNINDEXED, body)");
  ASSERT_TRUE(index.delete_session_rows("s2").has_value());
  EXPECT_EQ(raw.text("SELECT group_concat(session_id) FROM sessions_fts"), "s1");
}

}  // namespace
}  // namespace kestrov_storage
