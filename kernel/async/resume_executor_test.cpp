// Every wait resumes on the executor of the coroutine that awaited it, whichever thread woke it:
// the foreground (UI) executor relies on this to continue a coroutine on its own thread.

#include "kernel/async/broadcast.h"
#include "kernel/async/channel.h"
#include "kernel/async/oneshot.h"
#include "kernel/async/testing_async.h"
#include "kernel/async/watch.h"

#include <gtest/gtest.h>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;

// One kind of wait: `wake` runs on another thread while the coroutine waits in `wait`.
struct WaitCase {
  std::string name;
  std::function<void()> wake;
  std::function<awaitable<void>()> wait;
};

// Runs each case from a coroutine and returns the names of the cases that resumed anywhere but
// where `here` says the coroutine belongs. The wake goes out through the coroutine's own
// executor, so it reaches `waker` only once the coroutine is suspended in the wait.
awaitable<std::vector<std::string>> resume_elsewhere(std::vector<WaitCase>& cases,
                                                     boost::asio::any_io_executor waker,
                                                     std::function<bool()> here) {
  std::vector<std::string> elsewhere;
  auto self = co_await boost::asio::this_coro::executor;
  for (WaitCase& c : cases) {
    boost::asio::post(self, [waker, wake = c.wake] { boost::asio::post(waker, wake); });
    co_await c.wait();
    if (!here()) elsewhere.push_back(c.name);
  }
  co_return elsewhere;
}

TEST(ResumeExecutor, EveryWaitResumesOnTheAwaitingCoroutinesExecutor) {
  IoRuntime io;
  IoRuntime ui(1, "test-ui");
  auto strand = boost::asio::make_strand(io.executor());

  auto [ch_tx, ch_rx] = make_channel<int>();
  auto bc_tx = make_broadcast<int>(4);
  auto bc_rx = bc_tx.subscribe();
  auto w_tx = make_watch<int>(0);
  auto w_rx = w_tx.subscribe();

  auto make_cases = [&]() {
    auto oneshot = std::make_shared<Oneshot<int>>(make_oneshot<int>());
    auto gate = std::make_shared<Oneshot<int>>(make_oneshot<int>());
    auto task = std::make_shared<Task<int>>(spawn(io.executor(), [gate]() -> awaitable<int> {
      co_return (co_await gate->second.wait()).value_or(0);
    }));
    return std::vector<WaitCase>{
        {"channel", [&] { ch_tx.send(1); }, [&]() -> awaitable<void> { co_await ch_rx.recv(); }},
        {"broadcast", [&] { bc_tx.send(1); }, [&]() -> awaitable<void> { co_await bc_rx.recv(); }},
        {"watch", [&] { w_tx.send(1); }, [&]() -> awaitable<void> { co_await w_rx.changed(); }},
        {"oneshot", [oneshot] { oneshot->first.send(1); },
         [oneshot]() -> awaitable<void> { co_await oneshot->second.wait(); }},
        {"task join", [gate] { gate->first.send(1); },
         [task]() -> awaitable<void> { co_await task->join(); }},
    };
  };

  // A coroutine on a second context, as the UI thread's would be, woken from the I/O runtime.
  auto ui_cases = make_cases();
  auto on_ui = await_on(
      ui, resume_elsewhere(ui_cases, io.executor(), [&] { return ui.running_in_this_thread(); }));
  ASSERT_TRUE(on_ui.has_value()) << on_ui.error().message;
  EXPECT_EQ(*on_ui, std::vector<std::string>{});

  // A coroutine on a strand of the two-thread runtime, woken from the other context.
  auto strand_cases = make_cases();
  auto on_strand = await_on(io, [&]() -> awaitable<std::vector<std::string>> {
    co_return co_await boost::asio::co_spawn(
        strand,
        resume_elsewhere(strand_cases, ui.executor(),
                         [&] { return strand.running_in_this_thread(); }),
        boost::asio::use_awaitable);
  });
  ASSERT_TRUE(on_strand.has_value()) << on_strand.error().message;
  EXPECT_EQ(*on_strand, std::vector<std::string>{});

  // A waker may still hold the other runtime's executor after the woken coroutine went on.
  ui.stop();
  io.stop();
}

}  // namespace
}  // namespace kestrov_kernel
