#include "kernel/async/broadcast.h"

#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;

TEST(Broadcast, LagCountsExactlyTheOverwrittenValues) {
  struct Case {
    std::size_t capacity;
    int read_first;  // values sent and read before the burst
    int sent;        // values sent in all
    std::uint64_t missed;
  };
  const Case cases[] = {
      {4, 0, 4, 0},   // full, nothing overwritten
      {4, 0, 5, 1},   // one over
      {4, 0, 10, 6},  // far behind
      {1, 0, 3, 2},   // the smallest channel
      {3, 2, 7, 2},   // lag counted from where the receiver was
      {0, 0, 2, 1},   // a capacity of 0 keeps one value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", sent " << c.sent);
    auto tx = make_broadcast<int>(c.capacity);
    auto rx = tx.subscribe();
    int sent = 0;
    for (; sent < c.read_first; ++sent) tx.send(sent);
    for (int i = 0; i < c.read_first; ++i) EXPECT_EQ(rx.try_recv().value(), i);
    for (; sent < c.sent; ++sent) tx.send(sent);
    if (c.missed > 0) {
      EXPECT_EQ(rx.try_recv().error(), BroadcastTryRecvError(Lagged{c.missed}));
    }
    // Then it goes on with the oldest value kept.
    for (int v = c.read_first + static_cast<int>(c.missed); v < c.sent; ++v) {
      EXPECT_EQ(rx.try_recv().value(), v);
    }
    EXPECT_EQ(rx.try_recv().error(), BroadcastTryRecvError(Empty{}));
  }
}

TEST(Broadcast, AwaitedRecvReportsLagThenValuesThenClosed) {
  IoRuntime runtime;
  std::optional<Broadcast<std::string>> tx(std::in_place, 2);
  auto rx = tx->subscribe();
  for (const char* v : {"a", "b", "c", "d", "e"}) tx->send(v);
  tx.reset();
  auto seen = await_on(runtime, [&rx]() -> awaitable<std::vector<std::string>> {
    std::vector<std::string> seen;
    for (;;) {
      auto r = co_await rx.recv();
      if (r) {
        seen.push_back(*r);
      } else if (auto* lagged = std::get_if<Lagged>(&r.error())) {
        seen.push_back("lagged " + std::to_string(lagged->missed));
      } else {
        seen.push_back("closed");
        co_return seen;
      }
    }
  });
  EXPECT_EQ(seen.value(), (std::vector<std::string>{"lagged 3", "d", "e", "closed"}));
}

TEST(Broadcast, ReceiversSeeOnlyValuesSentAfterSubscribing) {
  IoRuntime runtime;
  std::optional<Broadcast<std::string>> tx(std::in_place, 8);
  EXPECT_EQ(tx->send("to nobody"), 0u);
  auto early = tx->subscribe();
  EXPECT_EQ(tx->send("one"), 1u);
  auto late = tx->subscribe();
  EXPECT_EQ(tx->send("two"), 2u);
  EXPECT_EQ(tx->receiver_count(), 2u);
  // A wait pending when the last sender goes ends with Closed.
  auto idle = tx->subscribe();
  Task<Result<std::string, BroadcastRecvError>> waiting = spawn(runtime.executor(), idle.recv());
  auto copy = *tx;
  tx.reset();
  EXPECT_EQ(copy.send("three"), 3u);
  copy = make_broadcast<std::string>(1);

  EXPECT_EQ(early.try_recv().value(), "one");
  EXPECT_EQ(early.try_recv().value(), "two");
  EXPECT_EQ(early.try_recv().value(), "three");
  EXPECT_EQ(early.try_recv().error(), BroadcastTryRecvError(Closed{}));
  EXPECT_EQ(late.try_recv().value(), "two");
  EXPECT_EQ(late.try_recv().value(), "three");
  EXPECT_EQ(await_on(runtime, late.recv()).value().error(), BroadcastRecvError(Closed{}));
  auto woken = await_on(runtime, waiting.join());
  ASSERT_TRUE(woken.has_value() && woken->has_value());
  EXPECT_EQ(woken->value().value(), "three");
}

// Follows every value of one receiver: each value is the one expected next, and each Lagged
// moves the expectation by exactly the number of values missed.
awaitable<std::uint64_t> account(BroadcastReceiver<int> rx) {
  std::uint64_t expected = 0;
  for (;;) {
    auto r = co_await rx.recv();
    if (r) {
      EXPECT_EQ(static_cast<std::uint64_t>(*r), expected);
      expected = static_cast<std::uint64_t>(*r) + 1;
    } else if (auto* lagged = std::get_if<Lagged>(&r.error())) {
      EXPECT_GT(lagged->missed, 0u);
      expected += lagged->missed;
    } else {
      co_return expected;
    }
  }
}

TEST(Broadcast, ConcurrentReceiversAccountForEveryValueExactly) {
  constexpr int total = 20000;
  constexpr std::size_t capacity = 8;
  IoRuntime runtime;
  std::optional<Broadcast<int>> tx(std::in_place, capacity);
  std::vector<Task<std::uint64_t>> readers;
  for (int i = 0; i < 3; ++i)
    readers.push_back(spawn(runtime.executor(), account(tx->subscribe())));
  // Never read until the end: it must have missed all but the last `capacity` values.
  auto idle = tx->subscribe();
  std::thread producer([&tx] {
    for (int v = 0; v < total; ++v) tx->send(v);
    tx.reset();
  });
  producer.join();
  for (Task<std::uint64_t>& reader : readers) {
    auto end = await_on(runtime, reader.join());
    ASSERT_TRUE(end.has_value() && end->has_value());
    EXPECT_EQ(**end, static_cast<std::uint64_t>(total));
  }
  EXPECT_EQ(idle.try_recv().error(), BroadcastTryRecvError(Lagged{total - capacity}));
  for (int v = total - static_cast<int>(capacity); v < total; ++v) {
    EXPECT_EQ(idle.try_recv().value(), v);
  }
  EXPECT_EQ(idle.try_recv().error(), BroadcastTryRecvError(Closed{}));
}

// Counts its live instances, to see which values the channel still keeps.
struct Tracked {
  static inline std::atomic<int> live{0};
  explicit Tracked(int v) : value(v) { ++live; }
  Tracked(const Tracked& other) : value(other.value) { ++live; }
  ~Tracked() { --live; }
  int value;
};

TEST(Broadcast, ValuesAreFreedOnceEveryReceiverHasPassedThem) {
  auto tx = make_broadcast<std::shared_ptr<Tracked>>(16);
  auto a = tx.subscribe();
  auto b = tx.subscribe();
  tx.send(std::make_shared<Tracked>(1));
  EXPECT_EQ(a.try_recv().value()->value, 1);
  EXPECT_EQ(Tracked::live, 1) << "b has not read it yet";
  EXPECT_EQ(b.try_recv().value()->value, 1);
  EXPECT_EQ(Tracked::live, 0);
  tx.send(std::make_shared<Tracked>(2));
  a = {};
  EXPECT_EQ(Tracked::live, 1);
  b = {};
  EXPECT_EQ(Tracked::live, 0) << "no receiver is left to read it";
}

TEST(Broadcast, ReceiversComingAndGoingUnderLoadLeaveNothingBehind) {
  constexpr int total = 5000;
  {
    auto tx = make_broadcast<Tracked>(4);
    auto steady = tx.subscribe();
    std::atomic<bool> done{false};
    std::thread churn([&] {
      while (!done) {
        auto rx = tx.subscribe();
        for (int i = 0; i < 3; ++i) (void)rx.try_recv();
      }
    });
    for (int v = 0; v < total; ++v) tx.send(Tracked(v));
    done = true;
    churn.join();
    EXPECT_EQ(steady.try_recv().error(), BroadcastTryRecvError(Lagged{total - 4}));
    for (int v = total - 4; v < total; ++v) EXPECT_EQ(steady.try_recv().value().value, v);
    EXPECT_EQ(Tracked::live, 0) << "every receiver has passed every value";
    tx.send(Tracked(total));
    steady = {};
    EXPECT_EQ(tx.receiver_count(), 0u);
    EXPECT_EQ(Tracked::live, 0);
  }
}

}  // namespace
}  // namespace kestrov_kernel
