#include "kernel/async/task.h"

#include "kernel/async/channel.h"
#include "kernel/async/oneshot.h"
#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;
using namespace std::chrono_literals;

TEST(Task, JoinGivesTheValueOrAnErrorValue) {
  IoRuntime runtime;
  auto value = spawn(runtime.executor(), []() -> awaitable<std::unique_ptr<int>> {
    co_return std::make_unique<int>(42);
  });
  auto failing = spawn(runtime.executor(), []() -> awaitable<int> {
    throw std::runtime_error("the core did not answer");
    co_return 0;
  });
  auto nothing = spawn(runtime.executor(), []() -> awaitable<void> { co_return; });

  auto v = await_on(runtime, value.join());
  ASSERT_TRUE(v.has_value() && v->has_value());
  EXPECT_EQ(***v, 42);
  EXPECT_TRUE(value.is_finished());

  auto f = await_on(runtime, failing.join());
  ASSERT_TRUE(f.has_value());
  ASSERT_FALSE(f->has_value());
  EXPECT_EQ(f->error().kind, TaskError::Kind::Failed);
  EXPECT_EQ(f->error().message, "the core did not answer");

  auto n = await_on(runtime, nothing.join());
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(n->has_value());

  auto again = await_on(runtime, value.join());
  ASSERT_TRUE(again.has_value());
  EXPECT_FALSE(again->has_value()) << "the value is handed out once";
}

// Sets its promise when destroyed, so the test can wait for the task's frame to go.
struct Resource {
  std::promise<void>* freed;
  ~Resource() { freed->set_value(); }
};

TEST(Task, DroppingTheHandleCancelsAtTheAwaitAndFreesTheFrame) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<int>();
  std::promise<void> started;
  std::promise<void> freed;
  std::atomic<bool> ran_after_await{false};
  {
    Task<void> task =
        spawn(runtime.executor(), [&, rx = std::move(rx)]() mutable -> awaitable<void> {
          Resource resource{&freed};
          // Destroyed with the frame, before `resource`.
          ChannelReceiver<int> receiver = std::move(rx);
          started.set_value();
          co_await receiver.recv();
          ran_after_await = true;
        });
    ASSERT_EQ(started.get_future().wait_for(10s), std::future_status::ready);
  }
  // A value arriving right after the cancellation must not resume the code after the await.
  tx.send(1);
  ASSERT_EQ(freed.get_future().wait_for(10s), std::future_status::ready);
  EXPECT_FALSE(ran_after_await);
  EXPECT_TRUE(tx.is_closed()) << "the receiver in the task's frame is gone with it";
}

TEST(Task, CancelEndsAnyAwaitAndJoinReportsCancelled) {
  IoRuntime runtime;
  std::atomic<bool> ran_after_await{false};
  Task<int> sleeping = spawn(runtime.executor(), [&]() -> awaitable<int> {
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, 24h);
    co_await timer.async_wait(boost::asio::use_awaitable);
    ran_after_await = true;
    co_return 1;
  });
  EXPECT_FALSE(sleeping.is_finished());
  sleeping.cancel();
  auto result = await_on(runtime, sleeping.join());
  ASSERT_TRUE(result.has_value());
  ASSERT_FALSE(result->has_value());
  EXPECT_TRUE(result->error().cancelled()) << result->error().message;
  EXPECT_TRUE(sleeping.is_finished());
  EXPECT_FALSE(ran_after_await);
}

TEST(Task, CancellingAParentCancelsTheChildTasksItHolds) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<int>();
  std::promise<void> child_freed;
  std::promise<void> child_started;
  Task<void> parent = spawn(runtime.executor(), [&, rx = std::move(rx)]() -> awaitable<void> {
    Task<void> child = spawn(co_await boost::asio::this_coro::executor, [&]() -> awaitable<void> {
      Resource resource{&child_freed};
      child_started.set_value();
      co_await rx.recv();
    });
    co_await child.join();
  });
  ASSERT_EQ(child_started.get_future().wait_for(10s), std::future_status::ready);
  parent.cancel();
  ASSERT_EQ(child_freed.get_future().wait_for(10s), std::future_status::ready);
  auto result = await_on(runtime, parent.join());
  ASSERT_TRUE(result.has_value() && !result->has_value());
  EXPECT_TRUE(result->error().cancelled());
}

TEST(Task, DetachedTaskRunsToItsEnd) {
  IoRuntime runtime;
  auto [go_tx, go_rx] = make_oneshot<int>();
  auto [done_tx, done_rx] = make_oneshot<int>();
  Task<void> task =
      spawn(runtime.executor(),
            [go_rx = std::move(go_rx), done_tx = std::move(done_tx)]() mutable -> awaitable<void> {
              auto go = co_await go_rx.wait();
              done_tx.send(go.value_or(-1) + 1);
            });
  task.detach();
  EXPECT_FALSE(task.valid());
  task = Task<void>();  // nothing left to cancel
  go_tx.send(41);
  EXPECT_EQ(await_on(runtime, done_rx.wait()).value(), 42);
}

TEST(Task, BlockOnGivesUpAtItsTimeoutAndCancelsTheTask) {
  IoRuntime runtime;
  auto [tx, rx] = make_oneshot<int>();
  std::promise<void> freed;
  auto result = block_on(
      runtime,
      [&, rx = std::move(rx)]() -> awaitable<int> {
        Resource resource{&freed};
        auto value = co_await rx.wait();
        co_return value.value_or(0);
      },
      10ms);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, TaskError::Kind::TimedOut);
  ASSERT_EQ(freed.get_future().wait_for(10s), std::future_status::ready);
}

TEST(Task, BlockOnFromARuntimeThreadFailsInsteadOfWaitingForItself) {
  IoRuntime runtime(1);
  auto outcome = await_on(runtime, [&runtime]() -> awaitable<std::string> {
    auto inner = block_on(runtime, []() -> awaitable<int> { co_return 1; });
    co_return inner.has_value() ? "waited" : inner.error().message;
  });
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome,
            "block_on was called on a thread of the runtime it waits for and would "
            "never return");
}

}  // namespace
}  // namespace kestrov_kernel
