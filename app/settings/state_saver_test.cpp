#include "app/settings/state_saver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

#include "kernel/async/io_runtime.h"
#include "kernel/fs.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::settings {
namespace {

using namespace std::chrono_literals;
using Clock = StateSaver::Clock;
namespace log = kestrov_kernel::log;

// Time that moves only when the test moves it.
class ManualClock {
 public:
  Clock::time_point now() const { return Clock::time_point(Clock::duration(ticks_.load())); }
  void advance(Clock::duration d) { ticks_ += d.count(); }

 private:
  std::atomic<Clock::rep> ticks_{1'000'000'000};
};

// Records each write with the clock's time; a closed gate holds writes up.
class Writes {
 public:
  struct Write {
    std::string language;
    Clock::time_point at;
  };

  StateSaver::Options options(ManualClock& clock) {
    StateSaver::Options o;
    o.now = [&clock] { return clock.now(); };
    o.write = [this, &clock](
                  const std::filesystem::path&,
                  const PersistedUiState& s) -> std::expected<void, kestrov_kernel::FileError> {
      std::unique_lock lock(mutex_);
      ++entered_;
      cv_.notify_all();
      cv_.wait(lock, [&] { return open_; });
      writes_.push_back({s.language, clock.now()});
      cv_.notify_all();
      return {};
    };
    return o;
  }

  void close_gate() { set_gate(false); }
  void open_gate() { set_gate(true); }

  // Waits (bounded) until `n` writes have begun.
  bool wait_entered(std::size_t n) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, 10s, [&] { return entered_ >= n; });
  }
  bool wait_written(std::size_t n) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, 10s, [&] { return writes_.size() >= n; });
  }
  std::vector<Write> list() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  void set_gate(bool open) {
    std::lock_guard lock(mutex_);
    open_ = open;
    cv_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = true;
  std::size_t entered_ = 0;
  std::vector<Write> writes_;
};

PersistedUiState with_language(std::string language) {
  PersistedUiState s;
  s.language = std::move(language);
  return s;
}

// A saver on a clock of the test's own, with its writes recorded.
class StateSaverTest : public ::testing::Test {
 protected:
  void save(std::string language) {
    saver_.save("/x/state.json", with_language(std::move(language)));
  }

  // Saves 100 ms apart: nothing is written until 250 ms after the last, and then
  // only the last snapshot.
  void expect_one_write_after_burst(int saves) {
    for (int i = 0; i < saves; ++i) {
      if (i > 0) clock_.advance(100ms);
      save("s" + std::to_string(i));
      saver_.sync();
      ASSERT_TRUE(writes_.list().empty()) << "written during the burst, at save " << i;
    }
    const Clock::time_point last_save = clock_.now();
    clock_.advance(249ms);
    saver_.sync();
    EXPECT_TRUE(writes_.list().empty());
    clock_.advance(1ms);
    saver_.sync();
    auto list = writes_.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].language, "s" + std::to_string(saves - 1));
    EXPECT_EQ(list[0].at, last_save + 250ms);
  }

  kestrov_kernel::IoRuntime runtime_{2, "test-io"};
  ManualClock clock_;
  Writes writes_;
  StateSaver saver_{runtime_, writes_.options(clock_)};
};

TEST_F(StateSaverTest, TwoSavesCloseTogetherGiveOneWriteOfTheSecond) {
  expect_one_write_after_burst(2);
}

TEST_F(StateSaverTest, ASaveEvery100msForASecondWritesOnceAfterIt) {
  expect_one_write_after_burst(11);
}

TEST_F(StateSaverTest, FlushWritesAtOnceAndReturnsAfterTheWrite) {
  save("a");
  saver_.flush();  // the clock stands still: only the flush can bring the write
  ASSERT_EQ(writes_.list().size(), 1u);
  EXPECT_EQ(writes_.list()[0].language, "a");

  // Everything is written: a second flush returns at once and writes nothing.
  saver_.flush();
  clock_.advance(1s);
  saver_.sync();
  EXPECT_EQ(writes_.list().size(), 1u);
}

TEST_F(StateSaverTest, FlushWithoutASaveReturnsAtOnceAndWritesNothing) {
  saver_.flush();  // the clock stands still: a flush that waited would never return
  clock_.advance(1s);
  saver_.sync();
  EXPECT_TRUE(writes_.list().empty());
}

TEST_F(StateSaverTest, DestroyingTheSaverWritesTheLastSaveAtOnce) {
  std::optional<StateSaver> saver(std::in_place, runtime_, writes_.options(clock_));
  saver->save("/x/state.json", with_language("a"));
  saver->save("/x/state.json", with_language("b"));
  saver.reset();  // the clock stands still: only the destructor can bring the write
  auto list = writes_.list();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].language, "b");
}

TEST_F(StateSaverTest, FlushDuringAWriteWaitsForItAndSpeedsUpTheNextSave) {
  writes_.close_gate();
  save("a");
  clock_.advance(250ms);
  saver_.wake();
  ASSERT_TRUE(writes_.wait_entered(1));

  auto flushed = std::async(std::launch::async, [&] { saver_.flush(); });
  // Held up by the write: the flush cannot have returned.
  EXPECT_EQ(flushed.wait_for(100ms), std::future_status::timeout);
  writes_.open_gate();
  flushed.get();
  EXPECT_EQ(writes_.list().size(), 1u);

  // That flush's request still stands: the next save is written without its 250 ms.
  save("b");
  ASSERT_TRUE(writes_.wait_written(2));
  EXPECT_EQ(writes_.list()[1].language, "b");
  EXPECT_EQ(writes_.list()[1].at, clock_.now());
}

TEST_F(StateSaverTest, FlushGivesUpAfterItsLimitWhileAWriteHangs) {
  writes_.close_gate();
  save("a");
  auto flushed = std::async(std::launch::async, [&] { saver_.flush(); });
  ASSERT_TRUE(writes_.wait_entered(1));
  // The flush reads the clock once it starts waiting; move time until it gives up.
  for (int i = 0; i < 100 && flushed.wait_for(50ms) != std::future_status::ready; ++i) {
    clock_.advance(1s);
    saver_.wake();
  }
  ASSERT_EQ(flushed.wait_for(0s), std::future_status::ready);
  EXPECT_TRUE(writes_.list().empty());
  writes_.open_gate();
  EXPECT_TRUE(writes_.wait_written(1));
}

TEST(StateSaver, FailedWriteWarnsOncePerAttemptAndFlushStillReturns) {
  kestrov_kernel::TempDir dir;
  // A folder cannot be made below a plain file, whoever runs the test.
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(dir.path() / "file", "x").has_value());
  const auto target = dir.path() / "file" / "ide" / "state.json";

  log::Capture capture;
  kestrov_kernel::IoRuntime runtime(1, "test-io");
  StateSaver saver(runtime);
  saver.save(target, with_language("a"));
  saver.flush();
  EXPECT_EQ(capture.count(log::Level::Warn, "could not save the IDE state: "), 1u);
  saver.save(target, with_language("b"));
  saver.flush();
  EXPECT_EQ(capture.count(log::Level::Warn, "could not save the IDE state: "), 2u);
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(WriteStateFile, CreatesTheFolderChainAndReplacesThroughTheTempFile) {
  kestrov_kernel::TempDir dir;
  const auto target = dir.path() / "a" / "b" / "state.json";
  PersistedUiState s = with_language("en");
  ASSERT_TRUE(write_state_file(target, s).has_value());
  s.recent = {"/p"};
  ASSERT_TRUE(write_state_file(target, s).has_value());

  auto text = kestrov_kernel::read_file(target);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, state_file_text(s));
  EXPECT_FALSE(text->ends_with("\n"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a" / "b" / "state.json.tmp"));
  EXPECT_EQ(PersistedUiState::from_json(*text), s);
}

TEST(WriteStateFile, StringsThatAreNotUtf8DoNotStopTheSave) {
  kestrov_kernel::TempDir dir;
  PersistedUiState s;
  s.projects = {"/p/bad\xFF", "/p/good"};
  ASSERT_TRUE(write_state_file(dir.path() / "state.json", s).has_value());
  auto back = PersistedUiState::from_json(*kestrov_kernel::read_file(dir.path() / "state.json"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->projects, (StringList{"/p/bad\xEF\xBF\xBD", "/p/good"}));
}

TEST(PersistedUiStateSave, GoesToTheDataFolderOnTheRuntimeAndFlushWritesIt) {
  kestrov_kernel::TempDir dir;
  kestrov_kernel::ScopedEnv env({{"KESTROV_HOME", dir.path().c_str()}});
  kestrov_kernel::IoRuntime runtime(1, "test-io");
  std::atomic<bool> written_on_runtime = false;
  std::atomic<bool> written_on_caller = false;
  const std::thread::id caller = std::this_thread::get_id();
  StateSaver saver(runtime,
                   {.write = [&](const std::filesystem::path& path, const PersistedUiState& state) {
                     written_on_runtime = runtime.running_in_this_thread();
                     written_on_caller = std::this_thread::get_id() == caller;
                     return write_state_file(path, state);
                   }});
  ProcessStateSaver process_saver(saver);

  PersistedUiState s = with_language("vi");
  s.save();
  s.language = "changed after the save";
  flush_state_save();
  auto text = kestrov_kernel::read_file(dir.path() / "ide" / "state.json");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, state_file_text(with_language("vi")));
  EXPECT_TRUE(written_on_runtime) << "not written on the saver's I/O runtime";
  EXPECT_FALSE(written_on_caller) << "written on the saving thread";
}

TEST(PersistedUiStateSave, WithoutAProcessSaverTheStateIsWrittenAtOnce) {
  kestrov_kernel::TempDir dir;
  kestrov_kernel::ScopedEnv env({{"KESTROV_HOME", dir.path().c_str()}});
  with_language("en").save();
  EXPECT_EQ(kestrov_kernel::read_file(dir.path() / "ide" / "state.json").value(),
            state_file_text(with_language("en")));
}

}  // namespace
}  // namespace kestrov_ide::settings
