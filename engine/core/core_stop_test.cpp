#include "engine/core/core_stop.h"

#include "kernel/async/task.h"
#include "kernel/async/testing_async.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>

namespace kestrov_ide_engine::core {
namespace {

namespace asio = boost::asio;
namespace log = kestrov_kernel::log;
using kestrov_kernel::Json;
using namespace std::chrono_literals;

// The fake core started as an app-server with a script, its pipes carrying a connection.
class StopFixture : public ::testing::Test {
 protected:
  struct Core {
    binary::AsyncChild child;
    std::shared_ptr<rpc::RpcConnection> connection;
  };

  Core start(const std::vector<Json>& steps, asio::any_io_executor executor) {
    std::ofstream script(dir_.path() / "script.jsonl");
    for (const auto& step : steps) script << step.dump() << '\n';
    script.close();
    binary::ChildCommand command;
    command.program = KESTROV_FAKE_CORE;
    command.args = {"app-server", "--listen", "stdio://"};
    command.set_env("FAKE_CORE_SCRIPT", (dir_.path() / "script.jsonl").string());
    command.stdin_mode = binary::Stdio::Pipe;
    auto child = binary::AsyncChild::spawn(executor, command);
    EXPECT_TRUE(child);
    auto input = child->take_stdin();
    auto output = child->take_stdout();
    auto opened = rpc::RpcConnection::create(executor, std::move(*input), std::move(*output));
    return Core{std::move(*child), opened.connection};
  }

  // Stops a core whose script is `steps` while one request waits; how the core ended and what
  // the waiting request got.
  std::pair<binary::ExitResult, rpc::RpcConnection::Outcome> stop(const std::vector<Json>& steps,
                                                                  CoreStopTimes times) {
    auto result = kestrov_kernel::await_on(
        runtime_,
        [&]() -> asio::awaitable<std::pair<binary::ExitResult, rpc::RpcConnection::Outcome>> {
          auto executor = co_await asio::this_coro::executor;
          Core core = start(steps, executor);
          auto waiting =
              kestrov_kernel::spawn(executor, core.connection->request("never/answered", {}, {}));
          co_await stop_core_process(times, *core.connection, core.child);
          auto answer = co_await waiting.join();
          EXPECT_TRUE(answer);
          co_return std::pair(*core.child.exit_result(), *answer);
        });
    EXPECT_TRUE(result);
    return *result;
  }

  kestrov_kernel::IoRuntime runtime_;
  kestrov_kernel::TempDir dir_;
};

TEST_F(StopFixture, ACoreThatEndsWithItsInputStopsWithinTheGrace) {
  log::Capture capture;
  // A grace long enough for a core still starting on a loaded machine: the point is that
  // the end of its input, not a kill, ends it.
  auto [exit, answer] = stop({{{"wait_eof", true}}, {{"exit", 7}}}, CoreStopTimes{10s, 10s, 2s});
  EXPECT_EQ(exit, binary::ExitResult(binary::ExitStatus::exited(7)));
  EXPECT_EQ(answer, std::unexpected(rpc::RpcError::closed(std::string(CORE_STOPPING))));
  EXPECT_EQ(capture.count(log::Level::Warn, "killing it"), 0u);
}

TEST_F(StopFixture, ACoreThatIgnoresTheEndOfItsInputIsKilledAfterTheGrace) {
  log::Capture capture;
  auto [exit, answer] =
      stop({{{"ignore_signal", "TERM"}}, {{"hang", true}}}, CoreStopTimes{10s, 100ms, 2s});
  EXPECT_EQ(exit, binary::ExitResult(binary::ExitStatus::killed_by(SIGKILL)));
  EXPECT_EQ(answer, std::unexpected(rpc::RpcError::closed(std::string(CORE_STOPPING))));
  EXPECT_EQ(
      capture.count(log::Level::Warn, "the core did not exit after its input closed; killing it"),
      1u);
}

TEST(CoreStopTimes, TheGraceIsTheStopWaitAtMostTheCap) {
  EXPECT_EQ(CoreStopTimes{100ms}.grace(), 100ms);
  EXPECT_EQ(CoreStopTimes{10s}.grace(), 400ms);
}

TEST_F(StopFixture, KillingAFailedStartLeavesAReapedChildAlone) {
  auto result = kestrov_kernel::await_on(
      runtime_, [&]() -> asio::awaitable<std::pair<binary::ExitResult, binary::ExitResult>> {
        auto executor = co_await asio::this_coro::executor;
        Core core = start({{{"hang", true}}}, executor);
        co_await kill_core_process(core.child);
        auto first = *core.child.exit_result();
        co_await kill_core_process(core.child, 10ms);
        co_return std::pair(first, *core.child.exit_result());
      });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->first, binary::ExitResult(binary::ExitStatus::killed_by(SIGKILL)));
  EXPECT_EQ(result->second, result->first);
}

}  // namespace
}  // namespace kestrov_ide_engine::core
