#include "engine/binary/child_command.h"
#include "engine/binary/async_child.h"

#include "kernel/async/testing_async.h"
#include "kernel/testing_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <thread>

namespace kestrov_ide_engine::binary {
namespace {

using namespace std::chrono_literals;

std::string run_shell(const std::string& script,
                      const std::map<std::string, std::string>& env = {}) {
  ChildCommand command;
  command.program = "sh";  // looked up in the application's PATH
  command.args = {"-c", script};
  command.env = env;
  auto run = run_to_completion(command, 10s);
  EXPECT_TRUE(run);
  EXPECT_EQ(run->status, ExitStatus::exited(0)) << run->stderr_bytes;
  return run->stdout_bytes;
}

TEST(SpawnChild, AChildStartsCleanWithOnlyItsStandardStreams) {
  // Something the application holds open, ignores and blocks must not reach the child.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  auto old_handler = ::signal(SIGUSR1, SIG_IGN);
  sigset_t block, old_mask;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR2);
  ::pthread_sigmask(SIG_BLOCK, &block, &old_mask);

  std::string out = run_shell("for n in " + std::to_string(fds[0]) + " " + std::to_string(fds[1]) +
                              "; do [ -e /proc/$$/fd/$n ] && echo open $n; done;"
                              "grep -E '^(SigIgn|SigBlk)' /proc/self/status");
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  ::signal(SIGUSR1, old_handler);
  ::close(fds[0]);
  ::close(fds[1]);

  EXPECT_TRUE(out.starts_with("SigBlk:")) << "a descriptor leaked: " << out;
  // Read by the grep the shell started: nothing blocked, and SIGUSR1 (bit 9) not ignored.
  std::istringstream lines(out);
  std::string label, blocked, ignored;
  lines >> label >> blocked >> label >> ignored;
  EXPECT_EQ(blocked, "0000000000000000") << out;
  EXPECT_EQ(std::stoull(ignored, nullptr, 16) & (1u << (SIGUSR1 - 1)), 0u) << out;
}

TEST(SpawnChild, VariablesGoOnTopOfTheApplicationsOwn) {
  kestrov_kernel::ScopedEnv env({{"KESTROV_TEST_KEPT", "kept"}, {"KESTROV_TEST_SET", "old"}});
  EXPECT_EQ(run_shell("echo \"$KESTROV_TEST_KEPT $KESTROV_TEST_SET $KESTROV_TEST_NEW\"",
                      {{"KESTROV_TEST_SET", "new=1"}, {"KESTROV_TEST_NEW", ""}}),
            "kept new=1 \n");
}

TEST(RunToCompletion, ALimitEndsTheChildAndWhatItStarted) {
  ChildCommand command;
  command.program = "/bin/sh";
  command.args = {"-c", "sleep 30 & echo $!; sleep 30"};
  command.own_process_group = true;
  auto run = run_to_completion(command, 200ms);
  ASSERT_FALSE(run);
  EXPECT_EQ(run.error().kind, RunError::TimedOut);
}

TEST(RunToCompletion, OutputHeldOpenAfterTheExitIsGivenUpAtTheLimit) {
  ChildCommand command;
  command.program = "/bin/sh";
  command.args = {"-c", "echo started; sleep 30 & exit 4"};
  auto run = run_to_completion(command, 300ms);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->status, ExitStatus::exited(4));
  EXPECT_EQ(run->stdout_bytes, "started\n");
}

TEST(RunUntilExit, BothStreamsAreDrainedWhileTheChildWrites) {
  // More than a pipe holds on each stream: a runner that read one stream to its end before the
  // other would leave the child blocked on a full pipe for ever.
  ChildCommand command;
  command.program = "/bin/sh";
  command.args = {"-c", "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 200000 /dev/zero"};
  command.stderr_mode = Stdio::Pipe;
  auto run = run_until_exit(command, 1s);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->status, ExitStatus::exited(0));
  EXPECT_EQ(run->stdout_bytes, std::string(200000, '\0'));
  EXPECT_EQ(run->stderr_bytes, std::string(300000, 'e'));
}

TEST(RunUntilExit, OutputHeldOpenAfterTheExitIsGivenUpAfterTheGrace) {
  ChildCommand command;
  command.program = "/bin/sh";
  command.args = {"-c", "echo started; sleep 30 & exit 4"};
  auto started = std::chrono::steady_clock::now();
  auto run = run_until_exit(command, 200ms);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->status, ExitStatus::exited(4));
  EXPECT_EQ(run->stdout_bytes, "started\n");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

// An event loop's descriptor is non-blocking. Waiting on it for a child that has not ended yet
// (a killed child takes a moment) must still wait, not fail and leave a zombie.
TEST(ReapBlocking, WaitsOnANonBlockingDescriptorUntilTheChildEnds) {
  ChildCommand command;
  command.program = "/bin/sleep";
  command.args = {"30"};
  auto child = spawn_child(command);
  ASSERT_TRUE(child);
  const int fd = child->pidfd.get();
  ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
  std::thread killer([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    (void)send_signal(fd, SIGKILL);
  });
  auto reaped = reap_blocking(fd);
  killer.join();
  ASSERT_TRUE(reaped) << reaped.error().message();
  EXPECT_TRUE(reaped->signaled);
  EXPECT_EQ(reaped->signal, SIGKILL);
}

TEST(AsyncChild, AChildLetGoWhileRunningIsKilledAndReaped) {
  kestrov_kernel::IoRuntime runtime;
  pid_t pid = -1;
  auto started = kestrov_kernel::await_on(runtime, [&]() -> boost::asio::awaitable<void> {
    ChildCommand command;
    command.program = "/bin/sleep";
    command.args = {"30"};
    auto child = AsyncChild::spawn(co_await boost::asio::this_coro::executor, command);
    EXPECT_TRUE(child);
    pid = child->pid();
    auto still_running = co_await child->wait_for(10ms);
    EXPECT_FALSE(still_running);
  });
  ASSERT_TRUE(started);
  // Neither running nor left as a zombie: the id is gone once the child has been reaped.
  bool gone = false;
  for (int i = 0; i < 1000 && !gone; ++i) {
    gone = ::kill(pid, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(gone);
}

// A child let go just before its runtime ends is still reaped: no zombie is left for the
// rest of the process to find.
TEST(AsyncChild, AChildLetGoAsItsRuntimeEndsLeavesNoZombie) {
  pid_t pid = -1;
  {
    kestrov_kernel::IoRuntime runtime;
    auto started = kestrov_kernel::await_on(runtime, [&]() -> boost::asio::awaitable<void> {
      ChildCommand command;
      command.program = "/bin/sleep";
      command.args = {"30"};
      auto child = AsyncChild::spawn(co_await boost::asio::this_coro::executor, command);
      EXPECT_TRUE(child);
      pid = child->pid();
    });
    ASSERT_TRUE(started);
  }
  ASSERT_GT(pid, 0);
  // The reap may still be under way on another thread: look without reaping until the
  // child is gone for good.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  siginfo_t info{};
  int looked = 0;
  while ((looked = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT)) ==
             0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(looked, -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(AsyncChild, WaitGivesTheStatusOnceAndThenAgainAtOnce) {
  kestrov_kernel::IoRuntime runtime;
  auto statuses = kestrov_kernel::await_on(
      runtime, []() -> boost::asio::awaitable<std::pair<ExitResult, ExitResult>> {
        ChildCommand command;
        command.program = "/bin/sh";
        command.args = {"-c", "kill -9 $$"};
        auto child = AsyncChild::spawn(co_await boost::asio::this_coro::executor, command);
        auto first = co_await child->wait();
        auto second = co_await child->wait();
        EXPECT_EQ(child->signal(SIGTERM), std::make_error_code(std::errc::no_such_process));
        co_return std::pair(first, second);
      });
  ASSERT_TRUE(statuses);
  EXPECT_EQ(statuses->first, ExitResult(ExitStatus::killed_by(SIGKILL)));
  EXPECT_EQ(statuses->second, statuses->first);
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
