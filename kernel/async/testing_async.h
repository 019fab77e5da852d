#pragma once

#include "kernel/async/io_runtime.h"

#include <gtest/gtest.h>
#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <type_traits>
#include <utility>

namespace kestrov_kernel {

// block_on for tests: a lost wake-up fails the test after half a minute instead of hanging it.
template <class Body>
auto await_on(IoRuntime& runtime, Body body) {
  return block_on(runtime, std::move(body), std::chrono::seconds(30));
}

// Runs a test coroutine on the runtime and waits for it; a failed task fails the test and a
// value-returning body hands back its value.
template <class Body>
auto run_test_task(IoRuntime& runtime, Body body) {
  auto result = await_on(runtime, std::move(body));
  if (!result) ADD_FAILURE() << "the test task failed: " << result.error().message;
  if constexpr (!std::is_void_v<typename decltype(result)::value_type>) {
    return std::move(result.value());
  }
}

// A short wait inside a test coroutine, for polling what another task is doing.
boost::asio::awaitable<void> pause(std::chrono::milliseconds how_long);

// A fixture with an I/O runtime of two threads on which run() runs test coroutines.
class RuntimeTest : public ::testing::Test {
 protected:
  template <class Body>
  auto run(Body body) {
    return run_test_task(runtime_, std::move(body));
  }

  IoRuntime runtime_{2, "test-io"};
};

}  // namespace kestrov_kernel
