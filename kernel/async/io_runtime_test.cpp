#include "kernel/async/io_runtime.h"

#include "kernel/async/broadcast.h"
#include "kernel/async/channel.h"
#include "kernel/async/testing_async.h"
#include "kernel/async/watch.h"
#include "kernel/log.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <boost/asio/post.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;
using namespace std::chrono_literals;

awaitable<std::string> thread_name() {
  char name[16] = {};
  ::pthread_getname_np(::pthread_self(), name, sizeof name);
  co_return std::string(name);
}

TEST(IoRuntime, RunsItsHandlersOnNamedThreads) {
  {
    IoRuntime runtime;
    EXPECT_EQ(runtime.thread_count(), 2u);
    EXPECT_FALSE(runtime.running_in_this_thread());
    EXPECT_EQ(await_on(runtime, thread_name()).value(), "kestrov-ide-io");
  }
  {
    // Linux keeps 15 bytes of a thread name.
    IoRuntime runtime(1, "kestrov-test-long-name");
    EXPECT_EQ(await_on(runtime, thread_name()).value(), "kestrov-test-lo");
  }
}

TEST(IoRuntime, KeepsRunningAfterAHandlerThrows) {
  log::Capture capture;
  IoRuntime runtime(1);
  boost::asio::post(runtime.executor(), [] { throw std::runtime_error("bad handler"); });
  EXPECT_EQ(await_on(runtime, thread_name()).value(), "kestrov-ide-io");
  EXPECT_EQ(capture.count(log::Level::Error, "bad handler"), 1u);
}

// Channels outlive the runtime here, so the coroutines waiting on them can only be freed by the
// runtime's own shutdown; afterwards the channels must not reach into the dead context.
TEST(IoRuntime, DestroyingTheRuntimeFreesCoroutinesStillWaiting) {
  auto [tx, rx] = make_channel<int>();
  std::optional<Watch<int>> watch(std::in_place, 0);
  auto broadcast = make_broadcast<int>(4);
  std::weak_ptr<int> probe;
  {
    IoRuntime runtime;
    auto resource = std::make_shared<int>(1);
    probe = resource;
    std::promise<void> waiting;
    spawn(runtime.executor(),
          [resource, &rx = rx, &waiting, changes = watch->subscribe(),
           events = broadcast.subscribe()]() -> awaitable<void> {
            auto on_watch = spawn(co_await boost::asio::this_coro::executor, changes.changed());
            auto on_broadcast = spawn(co_await boost::asio::this_coro::executor, events.recv());
            waiting.set_value();
            co_await rx.recv();
          })
        .detach();
    ASSERT_EQ(waiting.get_future().wait_for(10s), std::future_status::ready);
  }
  EXPECT_TRUE(probe.expired());
  EXPECT_TRUE(tx.send(1));
  watch->send(1);
  watch.reset();
  broadcast.send(1);
}

}  // namespace
}  // namespace kestrov_kernel
