#include "kernel/async/watch.h"

#include "kernel/async/channel.h"
#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;

// The receiver acknowledges each time it sees the last value of a burst; the producer only
// starts the next burst then. A lost wake-up would leave the receiver short of the latest value
// and the producer waiting for an acknowledgement that never comes, until await_on gives up.
TEST(Watch, ReceiverAlwaysCatchesUpWithTheLatestValueAfterABurst) {
  constexpr int bursts = 30;
  constexpr int burst = 500;
  IoRuntime runtime;
  std::optional<Watch<int>> tx(std::in_place, 0);
  auto rx = tx->subscribe();
  auto [ack_tx, ack_rx] = make_channel<int>();
  std::thread producer([&, &ack_rx = ack_rx] {
    int value = 0;
    for (int b = 0; b < bursts; ++b) {
      for (int i = 0; i < burst; ++i) tx->send(++value);
      auto seen = await_on(runtime, ack_rx.recv());
      ASSERT_TRUE(seen.has_value() && seen->has_value());
      EXPECT_EQ(**seen, value);
    }
    tx.reset();
  });
  auto last = await_on(runtime, [&rx, &ack_tx = ack_tx]() -> awaitable<int> {
    int last = 0;
    while (co_await rx.changed()) {
      int value = rx.get_and_update();
      EXPECT_GT(value, last);
      last = value;
      if (value % burst == 0) ack_tx.send(value);
    }
    co_return last;
  });
  producer.join();
  EXPECT_EQ(last.value(), bursts * burst);
  EXPECT_FALSE(rx.has_changed());
}

TEST(Watch, ChangedFollowsVersionsAndClosesAfterTheLastChange) {
  IoRuntime runtime;
  std::optional<Watch<std::string>> tx(std::in_place, "idle");
  auto rx = tx->subscribe();
  EXPECT_FALSE(rx.has_changed());
  EXPECT_EQ(rx.get(), "idle");

  tx->send("running");
  EXPECT_TRUE(rx.has_changed());
  // The version already moved: completes at once.
  EXPECT_TRUE(await_on(runtime, rx.changed()).value().has_value());
  EXPECT_FALSE(rx.has_changed());
  EXPECT_EQ(*rx.borrow(), "running");

  EXPECT_FALSE(tx->send_if_modified([](std::string&) { return false; }));
  EXPECT_FALSE(rx.has_changed());
  EXPECT_TRUE(tx->send_if_modified([](std::string& s) {
    s += "!";
    return true;
  }));
  tx->send_modify([](std::string& s) { s += "!"; });
  EXPECT_EQ(tx->version(), 3u);

  auto copy = rx;  // starts from the version rx has seen
  tx.reset();
  // A change still pending is reported before the close.
  EXPECT_TRUE(await_on(runtime, rx.changed()).value().has_value());
  EXPECT_EQ(await_on(runtime, rx.changed()).value(), std::unexpected(Closed{}));
  EXPECT_TRUE(copy.has_changed());
  EXPECT_EQ(copy.get_and_update(), "running!!");
  EXPECT_FALSE(copy.has_changed());
}

TEST(Watch, PendingChangedEndsWithClosedWhenTheSenderGoes) {
  IoRuntime runtime;
  std::optional<Watch<int>> tx(std::in_place, 1);
  auto rx = tx->subscribe();
  Task<Result<void, Closed>> waiting = spawn(runtime.executor(), rx.changed());
  tx.reset();
  auto result = await_on(runtime, waiting.join());
  ASSERT_TRUE(result.has_value() && result->has_value());
  EXPECT_EQ(**result, std::unexpected(Closed{}));
}

}  // namespace
}  // namespace kestrov_kernel
