#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <exception>
#include <expected>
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
template <class Work>
auto run_blocking(Work work)
    -> boost::asio::awaitable<std::expected<std::invoke_result_t<Work&>, BlockingError>> {
  using T = std::invoke_result_t<Work&>;
  using Result = std::expected<T, BlockingError>;
  try {
    co_return co_await boost::asio::co_spawn(
        blocking_pool().get_executor(),
        [work = std::move(work)]() mutable -> boost::asio::awaitable<Result> {
          co_return Result(work());
        },
        boost::asio::use_awaitable);
  } catch (const std::exception& e) {
    co_return std::unexpected(BlockingError{e.what()});
  }
}

}  // namespace kestrov_ide_engine::binary
