#include "app/sessions/session_index.h"

#include <sys/stat.h>

#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "kernel/async/io_runtime.h"
#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::sessions {
namespace {

using kestrov_kernel::ScopedEnv;
using kestrov_kernel::TempDir;

SessionSummary summary(std::string id, std::int64_t updated_at = 1) {
  return SessionSummary{std::move(id), EngineKind::Core, "title", "/w", "m", updated_at};
}

std::vector<SessionSummary> summaries(std::string_view prefix, int n) {
  std::vector<SessionSummary> out;
  for (int i = 0; i < n; ++i) out.push_back(summary(fmt::format("{}{}", prefix, i), i));
  return out;
}

// Waits for the index writer, generously: a loaded machine may be slow to sync.
bool written() {
  return flush_session_index_writes(std::chrono::seconds(30));
}

class SessionIndex : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(written()); }

  std::filesystem::path history() const { return data() / "sessions-history.json"; }
  std::filesystem::path cache() const { return data() / "sessions-cache.json"; }
  std::filesystem::path data() const { return dir_.path() / "ide"; }
  void put(const std::filesystem::path& path, std::string_view text) const {
    ASSERT_TRUE(kestrov_kernel::write_file_atomic(path, text).has_value());
  }
  std::vector<std::string> keys(const std::filesystem::path& path) const {
    std::vector<std::string> out;
    for (const List& list : parse_session_records(path).lists) out.push_back(list.key);
    return out;
  }
  static ino_t inode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  TempDir dir_;
  ScopedEnv env_{{"KESTROV_HOME", dir_.path().c_str()}};
  kestrov_kernel::IoRuntime runtime_{2, "test-io"};
  SessionIndexWriter writer_{runtime_};
  ProcessSessionIndexWriter process_writer_{writer_};
};

TEST_F(SessionIndex, FirstWriteCreatesTheFileInCompactFormAndReadsBack) {
  EXPECT_TRUE(read_sessions_cache("all").empty());
  std::vector<SessionSummary> sessions = {
      {"t1", EngineKind::Core, "Fix the build", "/home/me/p", "gpt-x", 1'700'000'000'123},
      {"t2", EngineKind::Chat, "", std::nullopt, std::nullopt, -5},
      {"t3", EngineKind::Harness, "Ünïcode ✓", "/p", std::nullopt, 0},
  };
  write_sessions_cache("all", sessions);
  ASSERT_TRUE(written());

  EXPECT_EQ(
      kestrov_kernel::read_file(cache()).value(),
      R"({"lists":[{"key":"all","sessions":[)"
      R"({"id":"t1","engine":"core","title":"Fix the build","cwd":"/home/me/p","model":"gpt-x","updated_at":1700000000123},)"
      R"({"id":"t2","engine":"chat","title":"","cwd":null,"model":null,"updated_at":-5},)"
      R"({"id":"t3","engine":"harness","title":"Ünïcode ✓","cwd":"/p","model":null,"updated_at":0}]}]})");
  EXPECT_EQ(read_sessions_cache("all"), sessions);
  EXPECT_TRUE(read_sessions_cache("ALL").empty());
  EXPECT_TRUE(read_sessions_history("all").empty());
  EXPECT_FALSE(std::filesystem::exists(data() / "sessions-cache.json.tmp"));
}

TEST_F(SessionIndex, KeepsTheNewestListsAndTheFirstSessionsOfEach) {
  for (int i = 1; i <= 5; ++i) write_sessions_history(fmt::format("k{}", i), summaries("h", 1));
  write_sessions_history("big", summaries("h", 2001));
  for (int i = 1; i <= 13; ++i) write_sessions_cache(fmt::format("k{}", i), summaries("c", 1));
  write_sessions_cache("big", summaries("c", 60));
  ASSERT_TRUE(written());

  EXPECT_EQ(keys(history()), (std::vector<std::string>{"big", "k5", "k4", "k3"}));
  std::vector<std::string> cache_keys = {"big"};
  for (int i = 13; i >= 3; --i) cache_keys.push_back(fmt::format("k{}", i));
  EXPECT_EQ(keys(cache()), cache_keys);

  auto big_history = read_sessions_history("big");
  ASSERT_EQ(big_history.size(), 2000u);
  EXPECT_EQ(big_history.back().id, "h1999");
  auto big_cache = read_sessions_cache("big");
  ASSERT_EQ(big_cache.size(), 50u);
  EXPECT_EQ(big_cache.front().id, "c0");
  EXPECT_EQ(big_cache.back().id, "c49");
}

TEST_F(SessionIndex, AnUnchangedListLeavesTheFileAloneAndAChangedOneMovesToTheFront) {
  write_sessions_cache("a", summaries("a", 2));
  write_sessions_cache("b", summaries("b", 2));
  ASSERT_TRUE(written());
  ino_t before = inode(cache());

  write_sessions_cache("a", summaries("a", 2));
  ASSERT_TRUE(written());
  EXPECT_EQ(inode(cache()), before);
  EXPECT_EQ(keys(cache()), (std::vector<std::string>{"b", "a"}));

  write_sessions_cache("a", summaries("a", 3));
  ASSERT_TRUE(written());
  EXPECT_NE(inode(cache()), before);
  EXPECT_EQ(keys(cache()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read_sessions_cache("a").size(), 3u);
}

TEST_F(SessionIndex, UnknownEnginesAreLeftOutAndUnknownMembersIgnored) {
  put(history(), R"({"lists":[{"key":"k","extra":1,"sessions":[)"
                 R"({"id":"a","engine":"core","new_member":{"x":[1]}},)"
                 R"({"id":"b","engine":"remote","title":"t"},)"
                 R"({"id":"c","engine":"Chat"},)"
                 R"({"id":"d","engine":"chat","cwd":"/d","updated_at":9}]}],"version":2})");
  auto sessions = read_sessions_history("k");
  ASSERT_EQ(sessions.size(), 2u);
  EXPECT_EQ(sessions[0],
            (SessionSummary{"a", EngineKind::Core, "", std::nullopt, std::nullopt, 0}));
  EXPECT_EQ(sessions[1], (SessionSummary{"d", EngineKind::Chat, "", "/d", std::nullopt, 9}));
  // The stored list itself keeps every record.
  EXPECT_EQ(parse_session_records(history()).lists.at(0).sessions.size(), 4u);
}

TEST_F(SessionIndex, ABrokenFileReadsAsEmpty) {
  const char* good = R"({"id":"a","engine":"core"})";
  for (
      std::string text : {
          std::string("not json"),
          std::string(R"({"lists":[]} x)"),
          std::string("[]"),
          std::string("{}"),
          std::string(R"({"lists":{}})"),
          std::string(R"({"lists":[{"sessions":[]}]})"),
          std::string(R"({"lists":[{"key":"k"}]})"),
          std::string(R"({"lists":[{"key":1,"sessions":[]}]})"),
          fmt::format(R"({{"lists":[{{"key":"k","sessions":[{},{{"id":"b"}}]}}]}})", good),
          fmt::format(R"({{"lists":[{{"key":"k","sessions":[{},{{"engine":"core"}}]}}]}})", good),
          fmt::format(
              R"({{"lists":[{{"key":"k","sessions":[{},{{"id":"b","engine":"core","title":null}}]}}]}})",
              good),
          fmt::format(
              R"({{"lists":[{{"key":"k","sessions":[{},{{"id":"b","engine":"core","cwd":1}}]}}]}})",
              good),
          fmt::format(
              R"({{"lists":[{{"key":"k","sessions":[{},{{"id":"b","engine":"core","updated_at":1.5}}]}}]}})",
              good),
          fmt::format(R"({{"lists":[{{"key":"k","sessions":[{}]}},{{"key":"j","sessions":[7]}}]}})",
                      good),
      }) {
    put(history(), text);
    EXPECT_EQ(parse_session_records(history()), File{}) << text;
    EXPECT_TRUE(read_sessions_history("k").empty()) << text;
  }
  put(history(), fmt::format(R"({{"lists":[{{"key":"k","sessions":[{}]}}]}})", good));
  EXPECT_EQ(read_sessions_history("k").size(), 1u);
}

TEST_F(SessionIndex, AWriteOverABrokenFileStartsAFreshOne) {
  put(cache(), "{\"lists\":[");
  write_sessions_cache("k", summaries("s", 1));
  ASSERT_TRUE(written());
  EXPECT_EQ(keys(cache()), std::vector<std::string>{"k"});
}

TEST_F(SessionIndex, WritesAfterALostDataFolderOrFailedRenameChangeNothing) {
  write_sessions_cache("k", summaries("s", 1));
  ASSERT_TRUE(written());
  // The temporary name is taken by a folder: the rename cannot happen.
  std::filesystem::create_directory(data() / "sessions-cache.json.tmp");
  write_sessions_cache("k", summaries("s", 2));
  ASSERT_TRUE(written());
  EXPECT_EQ(read_sessions_cache("k").size(), 1u);

  ScopedEnv none({{"KESTROV_HOME", nullptr}, {"HOME", nullptr}, {"USERPROFILE", nullptr}});
  write_sessions_cache("k", summaries("s", 3));
  EXPECT_TRUE(read_sessions_cache("k").empty());
}

TEST_F(SessionIndex, CloseWritesFromManyThreadsNeverBreakTheFileAndTheLastOneWins) {
  constexpr int THREADS = 8;
  constexpr int ROUNDS = 40;
  std::vector<std::thread> writers;
  for (int t = 0; t < THREADS; ++t) {
    writers.emplace_back([t] {
      for (int round = 1; round <= ROUNDS; ++round) {
        write_sessions_cache(fmt::format("key{}", t), summaries(fmt::format("t{}-", t), round));
        write_sessions_history("shared", summaries(fmt::format("t{}-", t), 3));
      }
    });
  }
  // A reader meanwhile sees a whole file every time.
  std::size_t broken = 0;
  for (int i = 0; i < 200; ++i) {
    auto text = kestrov_kernel::read_file(cache());
    if (text && parse_session_records(cache()).lists.empty()) ++broken;
  }
  for (std::thread& writer : writers) writer.join();
  ASSERT_TRUE(written());

  EXPECT_EQ(broken, 0u);
  EXPECT_EQ(keys(cache()).size(), static_cast<std::size_t>(THREADS));
  for (int t = 0; t < THREADS; ++t) {
    auto sessions = read_sessions_cache(fmt::format("key{}", t));
    ASSERT_EQ(sessions.size(), static_cast<std::size_t>(ROUNDS)) << t;
    EXPECT_EQ(sessions.back().id, fmt::format("t{}-{}", t, ROUNDS - 1));
  }
  EXPECT_EQ(read_sessions_history("shared").size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(data() / "sessions-cache.json.tmp"));
}

TEST(SessionIndexWriter, DestroyingItWritesEverythingHandedOver) {
  TempDir dir;
  ScopedEnv env({{"KESTROV_HOME", dir.path().c_str()}});
  {
    kestrov_kernel::IoRuntime runtime(1, "test-io");
    SessionIndexWriter writer(runtime);
    for (int round = 1; round <= 20; ++round) writer.write_cache("k", summaries("s", round));
    writer.write_history("h", summaries("h", 2));
  }
  EXPECT_EQ(read_sessions_cache("k").size(), 20u);
  EXPECT_EQ(read_sessions_history("h").size(), 2u);
}

TEST(SessionIndexWriter, WithoutAProcessWriterTheListIsWrittenAtOnce) {
  TempDir dir;
  ScopedEnv env({{"KESTROV_HOME", dir.path().c_str()}});
  write_sessions_cache("k", summaries("s", 2));
  EXPECT_EQ(read_sessions_cache("k").size(), 2u);
}

}  // namespace
}  // namespace kestrov_ide::sessions
