#pragma once

#include "kernel/async/io_runtime.h"

#include <gtest/gtest.h>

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

}  // namespace kestrov_kernel
