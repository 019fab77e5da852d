#pragma once

#include "kernel/async/task.h"
#include "kernel/result.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <concepts>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace kestrov_kernel {

// An io_context run by a fixed set of named threads until the runtime is destroyed. The
// destructor stops the context, joins the threads and then destroys whatever still waits on
// the context (coroutines suspended on it are freed, never resumed).
class IoRuntime {
 public:
  explicit IoRuntime(std::size_t threads = 2, std::string name = "kestrov-ide-io");
  ~IoRuntime();
  IoRuntime(const IoRuntime&) = delete;
  IoRuntime& operator=(const IoRuntime&) = delete;

  // The context is held out of line so that users of the runtime do not parse Asio's
  // io_context; one that needs the context itself includes <boost/asio/io_context.hpp>.
  boost::asio::any_io_executor executor();
  boost::asio::io_context& context();
  const std::string& name() const { return name_; }
  std::size_t thread_count() const { return threads_.size(); }

  // True on a thread that is running this runtime's handlers.
  bool running_in_this_thread() const;

  // Stops the context and joins the threads, keeping the context itself until destruction.
  // Where two runtimes wake each other's coroutines, stopping both before either is destroyed
  // lets a thread of one drop its last copy of the other's executors while that still exists.
  void stop();

 private:
  void run_thread();

  struct Context;

  std::string name_;
  std::unique_ptr<Context> context_;
  std::vector<std::thread> threads_;
};

namespace async_detail {

template <class Body>
Result<TaskValue<Body>, TaskError> block_on(
    IoRuntime& runtime, Body body, std::optional<std::chrono::steady_clock::time_point> deadline) {
  if (runtime.running_in_this_thread()) {
    return std::unexpected(task_failed(
        "block_on was called on a thread of the runtime it waits for and would never return"));
  }
  auto task = spawn(runtime.executor(), std::move(body));
  return TaskAccess::wait_blocking(task, deadline);
}

}  // namespace async_detail

// Runs `body` (an awaitable, or a callable returning one) as a task on the runtime and blocks
// the calling thread until it ends: for tests and start-up code on a plain thread. Called on
// one of the runtime's own threads it returns a failed error instead of waiting for itself.
template <class Body>
Result<async_detail::TaskValue<Body>, TaskError> block_on(IoRuntime& runtime, Body body) {
  return async_detail::block_on(runtime, std::move(body), std::nullopt);
}

// As above, but gives up after `timeout`: the task is cancelled and the result is a timed_out
// error.
template <class Body>
Result<async_detail::TaskValue<Body>, TaskError> block_on(
    IoRuntime& runtime, Body body, std::chrono::steady_clock::duration timeout) {
  return async_detail::block_on(runtime, std::move(body),
                                std::chrono::steady_clock::now() + timeout);
}

}  // namespace kestrov_kernel
