#include "kernel/async/channel.h"

#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kestrov_kernel {
namespace {

using boost::asio::awaitable;
using namespace std::chrono_literals;

TEST(Channel, ManyProducersDeliverEveryValueOnceInEachProducersOrder) {
  constexpr int producers = 8;
  constexpr int per_producer = 4000;
  IoRuntime runtime;
  auto channel = make_channel<std::pair<int, int>>();
  ChannelReceiver<std::pair<int, int>> rx = std::move(channel.second);
  std::vector<std::thread> threads;
  {
    ChannelSender<std::pair<int, int>> tx = std::move(channel.first);
    for (int p = 0; p < producers; ++p) {
      threads.emplace_back([tx, p] {
        for (int i = 0; i < per_producer; ++i) EXPECT_TRUE(tx.send({p, i}));
      });
    }
  }
  // The receiver ends when the last producer thread has dropped its sender.
  auto counts = await_on(runtime, [&rx]() -> awaitable<std::vector<int>> {
    std::vector<int> next(producers, 0);
    while (std::optional<std::pair<int, int>> v = co_await rx.recv()) {
      auto [producer, value] = *v;
      EXPECT_EQ(value, next[producer]) << "producer " << producer;
      next[producer] = value + 1;
    }
    co_return next;
  });
  for (std::thread& t : threads) t.join();
  ASSERT_TRUE(counts.has_value()) << counts.error().message;
  EXPECT_EQ(*counts, std::vector<int>(producers, per_producer));
}

// A burst taken at once keeps every producer's order, waits for the first value, and the
// empty burst comes only after the last sender is gone and the queue is drained.
TEST(Channel, RecvAllTakesBurstsInOrderAndEndsEmptyOnClose) {
  constexpr int producers = 4;
  constexpr int per_producer = 5000;
  IoRuntime runtime;
  auto channel = make_channel<std::pair<int, int>>();
  ChannelReceiver<std::pair<int, int>> rx = std::move(channel.second);
  std::vector<std::thread> threads;
  {
    ChannelSender<std::pair<int, int>> tx = std::move(channel.first);
    for (int p = 0; p < producers; ++p) {
      threads.emplace_back([tx, p] {
        std::vector<std::pair<int, int>> burst;
        for (int i = 0; i < per_producer; ++i) {
          burst.emplace_back(p, i);
          if (burst.size() == 7) {
            EXPECT_TRUE(tx.send_all(burst));
          }
        }
        EXPECT_TRUE(tx.send_all(burst));
      });
    }
  }
  auto counts = await_on(runtime, [&rx]() -> awaitable<std::vector<int>> {
    std::vector<int> next(producers, 0);
    for (;;) {
      std::vector<std::pair<int, int>> burst = co_await rx.recv_all();
      if (burst.empty()) break;
      for (auto [producer, value] : burst) {
        EXPECT_EQ(value, next[producer]) << "producer " << producer;
        next[producer] = value + 1;
      }
    }
    co_return next;
  });
  for (std::thread& t : threads) t.join();
  ASSERT_TRUE(counts.has_value()) << counts.error().message;
  EXPECT_EQ(*counts, std::vector<int>(producers, per_producer));
}

TEST(Channel, ClosesAfterDrainingOnceEverySenderIsGone) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<std::unique_ptr<std::string>>();
  auto tx2 = tx;
  EXPECT_EQ(rx.try_recv().error(), TryRecvError(Empty{}));
  EXPECT_TRUE(tx.send(std::make_unique<std::string>("a")));
  EXPECT_TRUE(tx2.send(std::make_unique<std::string>("b")));
  tx = {};
  EXPECT_EQ(*rx.try_recv().value(), "a");
  tx2 = {};
  auto b = await_on(runtime, rx.recv());
  ASSERT_TRUE(b.has_value() && b->has_value());
  EXPECT_EQ(***b, "b");
  EXPECT_EQ(rx.try_recv().error(), TryRecvError(Closed{}));
  EXPECT_EQ(await_on(runtime, rx.recv()).value(), std::nullopt);
}

TEST(Channel, PendingRecvEndsWhenTheLastSenderGoes) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<int>();
  Task<std::optional<int>> waiting = spawn(runtime.executor(), rx.recv());
  tx = {};
  auto result = await_on(runtime, waiting.join());
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(result->has_value()) << (*result).error().message;
  EXPECT_EQ(**result, std::nullopt);
}

TEST(Channel, SendFailsOnceTheReceiverIsGone) {
  auto [tx, rx] = make_channel<int>();
  EXPECT_FALSE(tx.is_closed());
  rx = {};
  EXPECT_TRUE(tx.is_closed());
  EXPECT_FALSE(tx.send(1));
  EXPECT_FALSE(ChannelSender<int>().send(1));
}

TEST(Channel, ABatchArrivesInOrderAndWakesAWaitingReceiver) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<int>();
  Task<std::optional<int>> waiting = spawn(runtime.executor(), rx.recv());
  std::vector<int> batch = {1, 2, 3};
  EXPECT_TRUE(tx.send_all(batch));
  EXPECT_TRUE(batch.empty());
  auto first = await_on(runtime, waiting.join());
  ASSERT_TRUE(first.has_value() && first->has_value());
  EXPECT_EQ(**first, 1);
  EXPECT_EQ(rx.try_recv().value(), 2);
  EXPECT_EQ(rx.try_recv().value(), 3);

  rx = {};
  batch = {4};
  EXPECT_FALSE(tx.send_all(batch));
  EXPECT_TRUE(batch.empty());
}

// Runs one recv on `strand` that can be cancelled through `signal`; the result arrives through
// the returned future.
std::future<std::pair<std::exception_ptr, std::optional<int>>> start_recv(
    const ChannelReceiver<int>& rx, const boost::asio::any_io_executor& strand,
    boost::asio::cancellation_signal& signal) {
  auto done = std::make_shared<std::promise<std::pair<std::exception_ptr, std::optional<int>>>>();
  auto future = done->get_future();
  boost::asio::co_spawn(strand, rx.recv(),
                        boost::asio::bind_cancellation_slot(
                            signal.slot(), [done](std::exception_ptr e, std::optional<int> v) {
                              done->set_value({e, v});
                            }));
  return future;
}

bool is_aborted(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const boost::system::system_error& error) {
    return error.code() == boost::asio::error::operation_aborted;
  } catch (...) {
    return false;
  }
}

TEST(Channel, CancelledRecvEndsAbortedAndLeavesTheValueQueued) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<int>();
  boost::asio::any_io_executor strand = boost::asio::make_strand(runtime.executor());
  boost::asio::cancellation_signal signal;
  auto done = start_recv(rx, strand, signal);
  // Queued behind the start of the recv on the strand, so the recv is already waiting.
  boost::asio::post(strand, [&] { signal.emit(boost::asio::cancellation_type::terminal); });
  ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
  auto [error, value] = done.get();
  EXPECT_TRUE(is_aborted(error));
  EXPECT_TRUE(tx.send(7));
  EXPECT_EQ(rx.try_recv().value(), 7);
}

TEST(Channel, RecvRacingItsCancellationNeverLosesAValue) {
  IoRuntime runtime;
  auto [tx, rx] = make_channel<int>();
  int delivered = 0;
  int aborted = 0;
  for (int round = 0; round < 300; ++round) {
    boost::asio::any_io_executor strand = boost::asio::make_strand(runtime.executor());
    boost::asio::cancellation_signal signal;
    auto done = start_recv(rx, strand, signal);
    boost::asio::post(strand, [&] { signal.emit(boost::asio::cancellation_type::terminal); });
    tx.send(round);
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    auto [error, value] = done.get();
    if (value) {
      EXPECT_EQ(*value, round);
      EXPECT_FALSE(error);
      ++delivered;
    } else {
      EXPECT_TRUE(is_aborted(error));
      EXPECT_EQ(rx.try_recv().value(), round);
      ++aborted;
    }
  }
  EXPECT_EQ(delivered + aborted, 300);
}

}  // namespace
}  // namespace kestrov_kernel
