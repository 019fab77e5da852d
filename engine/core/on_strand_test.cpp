#include "engine/core/on_strand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "kernel/async/task.h"
#include "kernel/async/testing_async.h"

namespace kestrov_ide_engine::core {
namespace {

class OnStrandTest : public kestrov_kernel::RuntimeTest {
 protected:
  CoreStrand strand_ = boost::asio::make_strand(runtime_.executor());
};

// The work runs on the strand; the caller gets its value back on its own executor.
TEST_F(OnStrandTest, WorkRunsOnTheStrandAndTheCallerGoesOnOnItsOwnExecutor) {
  CoreStrand caller = boost::asio::make_strand(runtime_.executor());
  auto body = [&]() -> boost::asio::awaitable<std::pair<bool, bool>> {
    bool inside = co_await on_strand(strand_, [&] { return strand_.running_in_this_thread(); });
    co_return std::pair(inside, caller.running_in_this_thread());
  };
  auto task = kestrov_kernel::spawn(caller, body);
  auto outcome = run([&] { return task.join(); });
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->first);
  EXPECT_TRUE(outcome->second);
}

TEST_F(OnStrandTest, AnExceptionOfTheWorkReachesTheCaller) {
  bool caught = run([&]() -> boost::asio::awaitable<bool> {
    try {
      co_await on_strand(strand_, [] { throw std::runtime_error("no"); });
    } catch (const std::runtime_error&) {
      co_return true;
    }
    co_return false;
  });
  EXPECT_TRUE(caught);
}

// A task cancelled from another thread while it hops to and from the strand: the hop's end and
// the cancellation race on two threads, and neither may touch what the other freed.
TEST_F(OnStrandTest, ACancelWhileHoppingFreesNothingTwice) {
  for (int round = 0; round < 200; ++round) {
    CoreStrand caller = boost::asio::make_strand(runtime_.executor());
    std::atomic<int> hops = 0;
    auto task = kestrov_kernel::spawn(caller, [&]() -> boost::asio::awaitable<void> {
      // Like a caller waiting for the core: a hop, then a wait that a cancellation ends.
      for (;;) {
        co_await on_strand(strand_, [&] { ++hops; });
        co_await kestrov_kernel::pause(std::chrono::milliseconds(0));
      }
    });
    while (hops.load() < 1 + round % 5) std::this_thread::yield();
    task.cancel();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.is_finished() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    ASSERT_TRUE(task.is_finished()) << "round " << round;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::core
