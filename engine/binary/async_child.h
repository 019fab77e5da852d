#pragma once

#include "engine/binary/child_command.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <system_error>

// A child process watched from the I/O runtime: its exit is awaited through its process file
// descriptor, so no thread of the runtime ever blocks on it, and every signal goes to the
// child itself, never to a process id that may have been reused.
namespace kestrov_ide_engine::binary {

// What waiting for a child gave: its exit status, or the error of the wait.
using ExitResult = std::expected<ExitStatus, std::error_code>;

class AsyncChild {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // Starts the command. The piped streams become descriptors of `executor`'s runtime.
  static std::expected<AsyncChild, std::error_code> spawn(boost::asio::any_io_executor executor,
                                                          const ChildCommand& command);

  AsyncChild(AsyncChild&&) noexcept;
  AsyncChild& operator=(AsyncChild&&) noexcept;
  // A child that still runs is killed (SIGKILL) and reaped in the background.
  ~AsyncChild();

  pid_t pid() const;

  // The parent's ends of the piped streams; each is there once, none when not piped.
  std::optional<boost::asio::posix::stream_descriptor> take_stdin();
  std::optional<boost::asio::posix::stream_descriptor> take_stdout();
  std::optional<boost::asio::posix::stream_descriptor> take_stderr();

  // Completes once the child has ended, and reaps it; afterwards it gives the same result at
  // once. One wait at a time. Cancellable.
  boost::asio::awaitable<ExitResult> wait();
  // As wait(), but gives up after `limit`: none while the child still runs.
  boost::asio::awaitable<std::optional<ExitResult>> wait_for(Duration limit);

  // The result once the child has been reaped.
  const std::optional<ExitResult>& exit_result() const;

  // Sends SIGKILL unless the child has been reaped; a failure is dropped.
  void kill();
  // Sends `signal` unless the child has been reaped.
  std::error_code signal(int signal);

 private:
  struct State;
  explicit AsyncChild(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace kestrov_ide_engine::binary
