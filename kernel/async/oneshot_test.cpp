#include "kernel/async/oneshot.h"

#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;

TEST(Oneshot, ValuesSentFromAnotherThreadReachTheirWaitingReceivers) {
  constexpr int count = 200;
  IoRuntime runtime;
  std::vector<OneshotSender<std::unique_ptr<int>>> senders;
  std::vector<OneshotReceiver<std::unique_ptr<int>>> receivers;
  for (int i = 0; i < count; ++i) {
    auto [tx, rx] = make_oneshot<std::unique_ptr<int>>();
    senders.push_back(std::move(tx));
    receivers.push_back(std::move(rx));
  }
  // Sends in reverse order while the receivers wait in order.
  std::thread sender([&senders] {
    for (int i = count - 1; i >= 0; --i) {
      EXPECT_TRUE(senders[i].send(std::make_unique<int>(i)));
    }
  });
  auto received = await_on(runtime, [&receivers]() -> awaitable<std::vector<int>> {
    std::vector<int> received;
    for (auto& rx : receivers) {
      auto value = co_await rx.wait();
      received.push_back(value ? **value : -1);
    }
    co_return received;
  });
  sender.join();
  std::vector<int> expected(count);
  for (int i = 0; i < count; ++i) expected[i] = i;
  EXPECT_EQ(received.value(), expected);
}

TEST(Oneshot, ClosedWhenTheSenderIsDroppedWithoutSending) {
  IoRuntime runtime;
  {
    auto [tx, rx] = make_oneshot<std::string>();
    Task<Result<std::string, Closed>> waiting = spawn(runtime.executor(), rx.wait());
    tx = {};
    auto result = await_on(runtime, waiting.join());
    ASSERT_TRUE(result.has_value() && result->has_value());
    EXPECT_EQ(**result, std::unexpected(Closed{}));
  }
  {
    auto [tx, rx] = make_oneshot<std::string>();
    EXPECT_EQ(rx.try_recv().error(), TryRecvError(Empty{}));
    tx = {};
    EXPECT_EQ(rx.try_recv().error(), TryRecvError(Closed{}));
    EXPECT_EQ(await_on(runtime, rx.wait()).value(), std::unexpected(Closed{}));
  }
}

TEST(Oneshot, SendsOnceAndOnlyToALiveReceiver) {
  IoRuntime runtime;
  {
    auto [tx, rx] = make_oneshot<std::string>();
    EXPECT_FALSE(tx.is_closed());
    EXPECT_TRUE(tx.send("done"));
    EXPECT_FALSE(tx.send("again")) << "a sender is used up by its send";
    EXPECT_EQ(await_on(runtime, rx.wait()).value(), "done");
    EXPECT_EQ(rx.try_recv().error(), TryRecvError(Closed{})) << "the value is handed out once";
  }
  {
    auto [tx, rx] = make_oneshot<std::string>();
    rx = {};
    EXPECT_TRUE(tx.is_closed());
    EXPECT_FALSE(tx.send("lost"));
  }
}

}  // namespace
}  // namespace kestrov_kernel
