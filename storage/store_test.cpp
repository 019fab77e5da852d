#include "storage/store.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <thread>

#include "kernel/testing_dir.h"
#include "storage/testing_raw_db.h"

namespace kestrov_storage {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::TempDir;

OutboxRow row(std::string id, std::int64_t sort_order, std::int64_t created_at_ms,
              std::string status = "pending") {
  return OutboxRow{.id = id,
                   .session_id = "s-1",
                   .prompt = "prompt " + id,
                   .status = std::move(status),
                   .sort_order = sort_order,
                   .created_at_ms = created_at_ms};
}

void write_text(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> ids(const std::vector<OutboxRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.id);
  return out;
}

struct StoreTest : ::testing::Test {
  TempDir dir;
  std::filesystem::path path = dir.path() / "desktop.db";
  Store store = Store::open(path).value();
};

TEST(StoreOpen, CreatesTheFolderChainAndEveryTableAndReopensWithoutChange) {
  TempDir dir;
  auto path = dir.path() / "a" / "b" / "desktop.db";
  {
    auto store = Store::open(path);
    ASSERT_TRUE(store.has_value()) << store.error().text();
    ASSERT_TRUE(store->save_state_json("{\"k\":1}").has_value());
  }
  RawDb raw(path);
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.text("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                     "WHERE name NOT LIKE 'sqlite_%' ORDER BY name)"),
            "durable_outbox,idx_durable_outbox_session,kv_settings,plugin_storage,plugin_trust,"
            "session_meta");

  auto again = Store::open(path);
  ASSERT_TRUE(again.has_value()) << again.error().text();
  EXPECT_EQ(again->load_snapshot().value().state_json, "{\"k\":1}");
}

TEST(StoreOpen, ReportsAFolderThatCannotBeMadeAsAFileError) {
  TempDir dir;
  write_text(dir.path() / "plain", "x");
  auto store = Store::open(dir.path() / "plain" / "desktop.db");
  ASSERT_FALSE(store.has_value());
  EXPECT_EQ(store.error().kind, StoreError::Kind::File);
  EXPECT_TRUE(store.error().text().starts_with("I/O error: ")) << store.error().text();
}

TEST(StoreOpen, ReportsAFileThatIsNoDatabaseAsADatabaseError) {
  TempDir dir;
  write_text(dir.path() / "desktop.db", std::string(4096, 'x'));
  auto store = Store::open(dir.path() / "desktop.db");
  ASSERT_FALSE(store.has_value());
  EXPECT_EQ(store.error().text(), "SQLite error: file is not a database");
}

TEST(StoreErrorText, NamesWhatFailed) {
  EXPECT_EQ(StoreError::database("disk I/O error").text(), "SQLite error: disk I/O error");
  EXPECT_EQ(StoreError::file("no such file").text(), "I/O error: no such file");
  EXPECT_EQ(StoreError::json("bad token").text(), "JSON error: bad token");
}

TEST_F(StoreTest, EmptyDatabaseGivesAnEmptySnapshot) {
  auto snapshot = store.load_snapshot().value();
  EXPECT_FALSE(snapshot.state_json.has_value());
  EXPECT_TRUE(snapshot.outbox_rows.empty());
  EXPECT_TRUE(snapshot.plugin_trust.empty());
  EXPECT_TRUE(snapshot.session_meta.empty());
  EXPECT_TRUE(snapshot.plugin_storage.empty());
}

TEST_F(StoreTest, SnapshotHoldsEveryTableInItsOrder) {
  ASSERT_TRUE(store.save_state_json("{\n  \"a\": 1\n}").has_value());
  // Equal sort_order falls back to the creation time; delivered rows stay out.
  for (const auto& r : {row("q-3", 3, 10), row("q-2", 2, 50), row("q-1", 2, 40),
                        row("q-0", 0, 5, "delivered"), row("q-4", 4, 1, "failed")})
    ASSERT_TRUE(store.save_outbox_entry(r).has_value());
  OutboxRow with_error = row("q-5", 5, 60);
  with_error.last_error = "network down";
  with_error.attempts = 3;
  with_error.next_retry_at_ms = 99;
  ASSERT_TRUE(store.save_outbox_entry(with_error).has_value());

  ASSERT_TRUE(store.save_session_meta({.session_id = "s-a", .updated_at_ms = 123, .muted = true})
                  .has_value());
  ASSERT_TRUE(store.set_plugin_value("p1", "good", Json{{"x", {1, 2}}}).has_value());
  ASSERT_TRUE(store.set_plugin_value("p1", "also", "text").has_value());

  RawDb raw(path);
  raw.exec("INSERT INTO plugin_trust VALUES ('p1', 'abc', 1), ('p2', 'def', 2)");
  raw.exec("INSERT INTO session_meta VALUES ('s-b', 2, 0, 7, 'Mine', 5)");
  raw.exec("INSERT INTO plugin_storage VALUES ('p1', 'broken', '{not json', 1)");

  auto snapshot = store.load_snapshot();
  ASSERT_TRUE(snapshot.has_value()) << snapshot.error().text();
  EXPECT_EQ(snapshot->state_json, "{\n  \"a\": 1\n}");
  EXPECT_EQ(ids(snapshot->outbox_rows),
            (std::vector<std::string>{"q-1", "q-2", "q-3", "q-4", "q-5"}));
  EXPECT_EQ(snapshot->outbox_rows[3].status, "failed");
  EXPECT_EQ(snapshot->outbox_rows[4], with_error);

  EXPECT_EQ(snapshot->plugin_trust,
            (std::map<std::string, std::string>{{"p1", "abc"}, {"p2", "def"}}));

  ASSERT_EQ(snapshot->session_meta.size(), 2u);
  EXPECT_EQ(snapshot->session_meta.at("s-a"),
            (SessionMeta{.session_id = "s-a", .updated_at_ms = 123, .muted = true}));
  EXPECT_EQ(snapshot->session_meta.at("s-b"), (SessionMeta{.session_id = "s-b",
                                                           .custom_title = "Mine",
                                                           .updated_at_ms = 5,
                                                           .pinned = true,
                                                           .unread = true}));

  // The unreadable value is left out; the plugin's other values stay.
  ASSERT_EQ(snapshot->plugin_storage.size(), 1u);
  const auto& p1 = snapshot->plugin_storage.at("p1");
  EXPECT_EQ(p1.size(), 2u);
  EXPECT_EQ(p1.at("good"), (Json{{"x", {1, 2}}}));
  EXPECT_EQ(p1.at("also"), "text");
  EXPECT_EQ(raw.text("SELECT value_json FROM plugin_storage WHERE key = 'good'"), "{\"x\":[1,2]}");
}

TEST_F(StoreTest, PluginValueThatIsNoValidJsonTextIsRefused) {
  auto result = store.set_plugin_value("p1", "k", Json("\xFF\xFE"));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, StoreError::Kind::Json);
  EXPECT_EQ(RawDb(path).count("plugin_storage"), 0);
}

TEST_F(StoreTest, SessionMetaKeepsTheCallersTimeAndReplacesTheRow) {
  SessionMeta meta{.session_id = "s", .custom_title = "T", .updated_at_ms = 42, .pinned = true};
  ASSERT_TRUE(store.save_session_meta(meta).has_value());
  meta.custom_title.reset();
  meta.updated_at_ms = 43;
  ASSERT_TRUE(store.save_session_meta(meta).has_value());
  EXPECT_EQ(store.load_snapshot().value().session_meta.at("s"), meta);
  EXPECT_EQ(RawDb(path).text("SELECT typeof(custom_title) FROM session_meta"), "null");
}

TEST_F(StoreTest, OutboxUpsertReplacesAndDeleteRemoves) {
  ASSERT_TRUE(store.save_outbox_entry(row("q-1", 1, 1)).has_value());
  OutboxRow second = row("q-1", 1, 1);
  second.prompt = "second";
  ASSERT_TRUE(store.save_outbox_entry(second).has_value());
  auto rows = store.load_snapshot().value().outbox_rows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].prompt, "second");

  EXPECT_TRUE(store.delete_outbox_entry("q-unknown").has_value());
  EXPECT_EQ(store.load_snapshot().value().outbox_rows.size(), 1u);
  EXPECT_TRUE(store.delete_outbox_entry("q-1").has_value());
  EXPECT_TRUE(store.load_snapshot().value().outbox_rows.empty());
}

TEST_F(StoreTest, ImportCopiesAValidStateFileOnceAsItStands) {
  auto file = dir.path() / "state.json";
  const std::string text = "{ \"ui_language\" : \"en\" }\n";
  write_text(file, text);
  EXPECT_EQ(store.import_state_json(file), true);
  EXPECT_EQ(store.load_snapshot().value().state_json, text);

  // A state already in the database wins, even over a different file.
  write_text(file, "{\"other\":true}");
  EXPECT_EQ(store.import_state_json(file), false);
  EXPECT_EQ(store.load_snapshot().value().state_json, text);
}

TEST_F(StoreTest, ImportSkipsOrRefusesFilesItCannotUse) {
  write_text(dir.path() / "bad.json", "{\"a\":");
  write_text(dir.path() / "latin1.json", "{\"a\":\"\xE9\"}");
  std::filesystem::create_directory(dir.path() / "folder.json");

  EXPECT_EQ(store.import_state_json(dir.path() / "missing.json"), false);
  EXPECT_EQ(store.import_state_json(dir.path() / "folder.json"), false);

  auto bad = store.import_state_json(dir.path() / "bad.json");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().kind, StoreError::Kind::Json);

  auto latin1 = store.import_state_json(dir.path() / "latin1.json");
  ASSERT_FALSE(latin1.has_value());
  EXPECT_EQ(latin1.error().kind, StoreError::Kind::File);

  EXPECT_EQ(RawDb(path).count("kv_settings"), 0);
}

TEST_F(StoreTest, FailedWritesLeaveTheDatabaseAsItWasAndTheConnectionUsable) {
  RawDb raw(path);
  raw.exec(
      "CREATE TRIGGER refuse_outbox BEFORE INSERT ON durable_outbox WHEN NEW.prompt = 'boom' "
      "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;"
      "CREATE TRIGGER refuse_state BEFORE INSERT ON kv_settings "
      "BEGIN SELECT RAISE(ABORT, 'state refused'); END;");
  ASSERT_TRUE(store.save_outbox_entry(row("q-1", 1, 1)).has_value());

  OutboxRow boom = row("q-2", 2, 2);
  boom.prompt = "boom";
  auto failed = store.save_outbox_entry(boom);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().text(), "SQLite error: refused by test");

  write_text(dir.path() / "state.json", "{}");
  auto import = store.import_state_json(dir.path() / "state.json");
  ASSERT_FALSE(import.has_value());
  EXPECT_EQ(import.error().text(), "SQLite error: state refused");

  // No transaction is left open: the next transactions start and commit.
  EXPECT_TRUE(store.save_outbox_entry(row("q-3", 3, 3)).has_value());
  EXPECT_EQ(ids(store.load_snapshot().value().outbox_rows),
            (std::vector<std::string>{"q-1", "q-3"}));
  EXPECT_EQ(raw.count("kv_settings"), 0);
}

TEST_F(StoreTest, CheckpointTruncatesTheWriteAheadLog) {
  ASSERT_TRUE(store.save_state_json("{}").has_value());
  ASSERT_TRUE(store.save_outbox_entry(row("q-1", 1, 1)).has_value());
  auto wal = std::filesystem::path(path.string() + "-wal");
  ASSERT_GT(std::filesystem::file_size(wal), 0u);
  store.checkpoint();
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  EXPECT_EQ(store.load_snapshot().value().state_json, "{}");
}

TEST_F(StoreTest, CopiesShareOneConnectionAcrossThreads) {
  Store copy = store;
  auto writer = [](Store s, char tag) {
    for (int i = 0; i < 50; ++i) {
      std::string id = fmt::format("{}-{}", tag, i);
      ASSERT_TRUE(s.save_outbox_entry(row(id, i, i)).has_value());
      if (i % 10 == 0) {
        ASSERT_TRUE(s.load_snapshot().has_value());
      }
    }
  };
  std::thread a(writer, store, 'a');
  std::thread b(writer, copy, 'b');
  a.join();
  b.join();
  EXPECT_EQ(store.load_snapshot().value().outbox_rows.size(), 100u);
}

// A database made before queued prompts kept their payload gains the column and keeps its
// rows; the payload then goes in and out unchanged.
TEST(StoreOpen, AnOlderOutboxGainsThePayloadColumnAndKeepsItsRows) {
  TempDir dir;
  const auto path = dir.path() / "desktop.db";
  {
    auto created = sqlite::Connection::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(created.has_value());
    RawDb raw(path);
    raw.exec(
        "CREATE TABLE durable_outbox (id TEXT PRIMARY KEY, session_id TEXT NOT NULL, prompt TEXT "
        "NOT NULL, status TEXT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0, last_error TEXT, "
        "sort_order INTEGER NOT NULL DEFAULT 0, created_at_ms INTEGER NOT NULL, "
        "next_retry_at_ms INTEGER NOT NULL DEFAULT 0)");
    raw.exec(
        "INSERT INTO durable_outbox (id, session_id, prompt, status, created_at_ms) VALUES "
        "('q-1', 's-1', 'old', 'pending', 5)");
  }
  auto store = Store::open(path);
  ASSERT_TRUE(store.has_value()) << store.error().text();
  OutboxRow with_payload = row("q-2", 2, 6);
  with_payload.payload = R"({"text":"new"})";
  ASSERT_TRUE(store->save_outbox_entry(with_payload).has_value());

  auto snapshot = Store::open(path)->load_snapshot();
  ASSERT_TRUE(snapshot.has_value());
  ASSERT_EQ(snapshot->outbox_rows.size(), 2u);
  EXPECT_EQ(snapshot->outbox_rows[0].prompt, "old");
  EXPECT_EQ(snapshot->outbox_rows[0].payload, std::nullopt);
  EXPECT_EQ(snapshot->outbox_rows[1], with_payload);
}

}  // namespace
}  // namespace kestrov_storage
