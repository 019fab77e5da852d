#pragma once

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>
#include <exception>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// Blocking work (a process wait, the login-shell capture, file-system probes) awaited from the
// I/O runtime without holding one of its threads.
namespace kestrov_ide_engine::binary {

// A small, bounded pool shared by the engine; its threads only ever run blocking work.
boost::asio::thread_pool& blocking_pool();

// Blocking work that gave no value: the text of the exception it threw.
struct BlockingError {
  std::string message;
  bool operator==(const BlockingError&) const = default;
};

// Runs `work` on the blocking pool and resumes the awaiting coroutine on its own executor with
// the value; an exception thrown by the work becomes the error.
//
// The pool thread must let go of the caller's executor before the caller goes on: once the
// caller has its value, its runtime may be destroyed, and a strand released afterwards on the
// pool thread would touch a dead io_context. So the caller waits the few microseconds until
// the pool thread has handed the wake-up over and dropped its copy.
template <class Work>
auto run_blocking(Work work)
    -> boost::asio::awaitable<std::expected<std::invoke_result_t<Work&>, BlockingError>> {
  using T = std::invoke_result_t<Work&>;
  using Result = std::expected<T, BlockingError>;
  struct Outcome {
    std::optional<Result> value;
    std::atomic<bool> released{false};
  };
  auto outcome = std::make_shared<Outcome>();
  co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable), void()>(
      [&outcome, &work](auto handler) {
        boost::asio::post(blocking_pool(), [outcome, work = std::move(work),
                                            handler = std::move(handler)]() mutable {
          try {
            outcome->value.emplace(work());
          } catch (const std::exception& e) {
            outcome->value.emplace(std::unexpected(BlockingError{e.what()}));
          }
          {
            auto executor = boost::asio::get_associated_executor(handler);
            boost::asio::post(executor, std::move(handler));
          }
          outcome->released.store(true, std::memory_order_release);
          outcome->released.notify_one();
        });
      },
      boost::asio::use_awaitable);
  outcome->released.wait(false, std::memory_order_acquire);
  co_return std::move(*outcome->value);
}

}  // namespace kestrov_ide_engine::binary
