#include "engine/binary/blocking_pool.h"

#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace kestrov_ide_engine::binary {
namespace {

using kestrov_kernel::IoRuntime;

TEST(RunBlocking, RunsOffTheCallersThreadAndComesBackWithTheValue) {
  IoRuntime runtime(1);
  struct Threads {
    std::thread::id caller, worker, resumed;
  };
  Threads seen = kestrov_kernel::run_test_task(runtime, []() -> boost::asio::awaitable<Threads> {
    Threads seen{std::this_thread::get_id(), {}, {}};
    auto worker = co_await run_blocking([] { return std::this_thread::get_id(); });
    if (worker) seen.worker = *worker;
    seen.resumed = std::this_thread::get_id();
    co_return seen;
  });
  EXPECT_NE(seen.worker, std::thread::id());
  EXPECT_NE(seen.worker, seen.caller);
  EXPECT_EQ(seen.resumed, seen.caller);
}

TEST(RunBlocking, AThrownExceptionBecomesTheErrorWithItsText) {
  IoRuntime runtime(1);
  auto failed = kestrov_kernel::run_test_task(
      runtime, [] { return run_blocking([]() -> int { throw std::runtime_error("disk gone"); }); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), BlockingError{"disk gone"});
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
