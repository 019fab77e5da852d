#include "app/crash/report_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace kestrov_ide::crash {
namespace {

TEST(ReportTextTest, LocalTimeShowsOnlyTheFractionDigitsItNeeds) {
  struct Case {
    std::time_t seconds;
    long nanos;
    long offset;
    std::string_view want;
  };
  const Case cases[] = {
      {0, 0, 0, "1970-01-01T00:00:00+00:00"},
      {1797500703, 0, 7 * 3600, "2026-12-17T16:45:03+07:00"},
      {1797500703, 120000000, 0, "2026-12-17T09:45:03.120+00:00"},
      {1797500703, 120500000, 0, "2026-12-17T09:45:03.120500+00:00"},
      {1797500703, 120500001, 0, "2026-12-17T09:45:03.120500001+00:00"},
      // West of UTC the local date can be the day before.
      {1797500703, 0, -(10 * 3600 + 30 * 60), "2026-12-16T23:15:03-10:30"},
      {951782400, 0, 0, "2000-02-29T00:00:00+00:00"},
  };
  for (const Case& c : cases) {
    ReportBuffer out;
    append_local_time(out, {c.seconds, c.nanos}, c.offset);
    EXPECT_EQ(out.view(), c.want) << c.seconds << "." << c.nanos;
  }
}

TEST(ReportTextTest, FileNameUsesTheSameReading) {
  ReportBuffer out;
  append_file_name(out, {1797500703, 999999999}, 7 * 3600, 4242);
  EXPECT_EQ(out.view(), "crash-20261217-164503-4242.log");
}

TEST(ReportTextTest, HeadHasItsLinesInOrderAndKeepsAMultiLineMessage) {
  ReportBuffer out;
  append_report_head(out, {.now = {0, 0},
                           .utc_offset_seconds = 0,
                           .thread = "kestrov-ide-io",
                           .location = "unknown",
                           .message = "first\nsecond"});
  EXPECT_EQ(out.view(),
            "KESTROV Ruderuz 1.0.32 crashed\n"
            "time: 1970-01-01T00:00:00+00:00\n"
            "os: linux x86_64 (unix)\n"
            "thread: kestrov-ide-io\n"
            "at: unknown\n"
            "message: first\nsecond\n"
            "\n"
            "backtrace:\n");
}

TEST(ReportTextTest, SignalMessagesNameTheSignalAndFaultAddress) {
  ReportBuffer segv;
  append_signal_message(segv, SIGSEGV, reinterpret_cast<void*>(0x10));
  EXPECT_EQ(segv.view(), "fatal signal SIGSEGV at address 0x10");
  ReportBuffer abrt;
  append_signal_message(abrt, SIGABRT, nullptr);
  EXPECT_EQ(abrt.view(), "fatal signal SIGABRT");
}

TEST(ReportTextTest, OverlongTextIsCutAtTheCapacity) {
  ReportBuffer out;
  std::string big(ReportBuffer::CAPACITY + 100, 'x');
  out.append(big);
  out.append("more");
  EXPECT_EQ(out.size(), ReportBuffer::CAPACITY);
}

TEST(ReportTextTest, WriteFullyGoesOnAfterShortWrites) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  std::string text(200000, 'y');  // more than a pipe holds at once
  pid_t reader = ::fork();
  if (reader == 0) {
    ::close(pipe_fds[1]);
    std::size_t total = 0;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0;) total += n;
    ::_exit(total == 200000 ? 0 : 1);
  }
  ::close(pipe_fds[0]);
  write_fully(pipe_fds[1], text);
  ::close(pipe_fds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace kestrov_ide::crash
