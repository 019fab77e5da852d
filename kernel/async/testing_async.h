#pragma once

#include "kernel/async/io_runtime.h"

#include <chrono>
#include <utility>

namespace kestrov_kernel {

// block_on for tests: a lost wake-up fails the test after half a minute instead of hanging it.
template <class Body>
auto await_on(IoRuntime& runtime, Body body) {
  return block_on(runtime, std::move(body), std::chrono::seconds(30));
}

}  // namespace kestrov_kernel
