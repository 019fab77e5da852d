#include "engine/core/core_stderr.h"

#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace kestrov_ide_engine::core {
namespace {

namespace log = kestrov_kernel::log;

// Feeds `text` through a real pipe to the reader and returns what it kept.
std::vector<std::string> read_through_pipe(const std::string& text) {
  kestrov_kernel::IoRuntime runtime;
  int fds[2];
  EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  auto tail = std::make_shared<StderrTail>();
  auto reading = [&]() -> boost::asio::awaitable<void> {
    co_await read_core_stderr(
        boost::asio::posix::stream_descriptor(co_await boost::asio::this_coro::executor, fds[0]),
        tail);
  };
  // Written before the reader starts: the test texts fit in the pipe's buffer.
  EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  EXPECT_TRUE(kestrov_kernel::await_on(runtime, reading));
  return tail->lines();
}

TEST(CoreStderr, LogsEachLineAtTheLevelItsSecondWordNames) {
  log::Capture capture;
  auto kept = read_through_pipe(
      "2026-01-01T10:00:00Z  WARN core: slow disk\n"
      "2026-01-01T10:00:01Z ERROR core: boom  \r\n"
      "ERROR something went wrong\n"
      "ts TRACE detail\n"
      "ts warn lower case\n"
      "\x1b[31mred\x1b[0m\n"
      "   \n"
      "\x1b[0m \x1b[K\n"
      "last line without a feed");
  EXPECT_EQ(kept, (std::vector<std::string>{
                      "2026-01-01T10:00:00Z  WARN core: slow disk",
                      "2026-01-01T10:00:01Z ERROR core: boom", "ERROR something went wrong",
                      "ts TRACE detail", "ts warn lower case", "red", "last line without a feed"}));
  std::vector<std::pair<log::Level, std::string>> logged;
  for (const auto& record : capture.records()) {
    if (record.target == CORE_STDERR_LOG_TARGET) logged.emplace_back(record.level, record.message);
  }
  EXPECT_EQ(logged, (std::vector<std::pair<log::Level, std::string>>{{log::Level::Warn, kept[0]},
                                                                     {log::Level::Error, kept[1]},
                                                                     {log::Level::Info, kept[2]},
                                                                     {log::Level::Debug, kept[3]},
                                                                     {log::Level::Info, kept[4]},
                                                                     {log::Level::Info, kept[5]},
                                                                     {log::Level::Info, kept[6]}}));
}

TEST(CoreStderr, KeepsTheNewestTwentyLines) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "line " + std::to_string(i) + "\n";
  auto kept = read_through_pipe(text);
  ASSERT_EQ(kept.size(), StderrTail::MAX_LINES);
  EXPECT_EQ(kept.front(), "line 6");
  EXPECT_EQ(kept.back(), "line 25");
}

TEST(CoreStderr, ALineThatIsNotUtf8EndsTheReading) {
  EXPECT_EQ(read_through_pipe("first\nbad \xff byte\nnever read\n"),
            std::vector<std::string>{"first"});
}

TEST(StripAnsi, DropsControlSequencesOnly) {
  EXPECT_EQ(strip_ansi("\x1b[1;32mok\x1b[0m done"), "ok done");
  EXPECT_EQ(strip_ansi("cut \x1b[12"), "cut ");
  EXPECT_EQ(strip_ansi("lone \x1b"
                       "x and end \x1b"),
            "lone \x1b"
            "x and end \x1b");
}

}  // namespace
}  // namespace kestrov_ide_engine::core
