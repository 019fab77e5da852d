#include "engine/core/on_strand.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

}  // namespace
}  // namespace kestrov_ide_engine::core
