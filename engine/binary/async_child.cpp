#include "engine/binary/async_child.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

#include <signal.h>

#include "kernel/async/race.h"

namespace kestrov_ide_engine::binary {

namespace asio = boost::asio;
using Descriptor = asio::posix::stream_descriptor;

struct AsyncChild::State {
  State(asio::any_io_executor executor, SpawnedChild child)
      : pid(child.pid), pidfd(executor, child.pidfd.release()) {
    if (child.stdin_fd) stdin_pipe.emplace(executor, child.stdin_fd.release());
    if (child.stdout_fd) stdout_pipe.emplace(executor, child.stdout_fd.release());
    if (child.stderr_fd) stderr_pipe.emplace(executor, child.stderr_fd.release());
  }

  // A non-blocking look at the child; reaps it once it has ended.
  bool poll() {
    if (result) return true;
    auto reaped = try_reap(pidfd.native_handle());
    if (!reaped) {
      result = std::unexpected(reaped.error());
    } else if (*reaped) {
      result = ExitResult(**reaped);
    }
    return result.has_value();
  }

  pid_t pid;
  Descriptor pidfd;
  std::optional<Descriptor> stdin_pipe, stdout_pipe, stderr_pipe;
  std::optional<ExitResult> result;
};

namespace {

// Reaps a killed child that nobody waits for any more. A plain handler rather than a
// coroutine: it must not depend on the task that let the child go.
// A child sent SIGKILL whose end is awaited on the executor. When the executor goes first
// (the program or a test ends) its last owner reaps it there and then: the kill makes the
// wait short, and no zombie outlives the runtime it was started on.
struct KilledChild {
  explicit KilledChild(Descriptor fd) : pidfd(std::move(fd)) {}
  ~KilledChild() {
    if (!reaped) (void)reap_blocking(pidfd.native_handle());
  }
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  Descriptor pidfd;
  bool reaped = false;
};

void reap_in_background(std::shared_ptr<KilledChild> child) {
  child->pidfd.async_wait(Descriptor::wait_read, [child](boost::system::error_code ec) {
    if (ec == asio::error::operation_aborted) return;
    auto reaped = try_reap(child->pidfd.native_handle());
    if (reaped && !*reaped) {
      reap_in_background(child);
    } else {
      child->reaped = true;  // ended, or nothing left to wait for
    }
  });
}

}  // namespace

std::expected<AsyncChild, std::error_code> AsyncChild::spawn(asio::any_io_executor executor,
                                                             const ChildCommand& command) {
  auto spawned = spawn_child(command);
  if (!spawned) return std::unexpected(spawned.error());
  return AsyncChild(std::make_unique<State>(executor, std::move(*spawned)));
}

AsyncChild::AsyncChild(std::unique_ptr<State> state) : state_(std::move(state)) {}
AsyncChild::AsyncChild(AsyncChild&&) noexcept = default;
AsyncChild& AsyncChild::operator=(AsyncChild&&) noexcept = default;

AsyncChild::~AsyncChild() {
  if (!state_ || state_->poll()) return;
  kill();
  if (state_->poll()) return;
  reap_in_background(std::make_shared<KilledChild>(std::move(state_->pidfd)));
}

pid_t AsyncChild::pid() const {
  return state_->pid;
}

std::optional<Descriptor> AsyncChild::take_stdin() {
  return std::exchange(state_->stdin_pipe, {});
}
std::optional<Descriptor> AsyncChild::take_stdout() {
  return std::exchange(state_->stdout_pipe, {});
}
std::optional<Descriptor> AsyncChild::take_stderr() {
  return std::exchange(state_->stderr_pipe, {});
}

asio::awaitable<ExitResult> AsyncChild::wait() {
  State& state = *state_;
  while (!state.poll()) {
    auto [ec] =
        co_await state.pidfd.async_wait(Descriptor::wait_read, asio::as_tuple(asio::use_awaitable));
    if (ec == asio::error::operation_aborted) throw boost::system::system_error(ec);
  }
  co_return *state.result;
}

asio::awaitable<std::optional<ExitResult>> AsyncChild::wait_for(Duration limit) {
  if (state_->poll()) co_return state_->result;
  asio::steady_timer timer(co_await asio::this_coro::executor, limit);
  auto first = co_await kestrov_kernel::either(
      wait(), timer.async_wait(asio::as_tuple(asio::use_awaitable)));
  if (first.index() == 0) co_return std::get<0>(first);
  co_return std::nullopt;
}

const std::optional<ExitResult>& AsyncChild::exit_result() const {
  return state_->result;
}

void AsyncChild::kill() {
  (void)signal(SIGKILL);
}

std::error_code AsyncChild::signal(int signal) {
  if (state_->result) return std::make_error_code(std::errc::no_such_process);
  return send_signal(state_->pidfd.native_handle(), signal);
}

}  // namespace kestrov_ide_engine::binary
