#pragma once

#include "kernel/async/task_executor.h"
#include "kernel/async/waiters.h"
#include "kernel/result.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/system/system_error.hpp>

#include <atomic>
#include <chrono>
#include <concepts>
#include <condition_variable>
#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace kestrov_kernel {

// Why a task gave no value.
struct TaskError {
  // timed_out: a blocking wait gave up (and cancelled the task).
  enum class Kind { Cancelled, Failed, TimedOut };
  Kind kind = Kind::Failed;
  std::string message;

  bool cancelled() const { return kind == Kind::Cancelled; }
};

template <class T>
class Task;

namespace async_detail {

inline TaskError task_cancelled() {
  return {TaskError::Kind::Cancelled, "the task was cancelled"};
}
inline TaskError task_failed(std::string message) {
  return {TaskError::Kind::Failed, std::move(message)};
}

template <class T>
struct TaskState final : Waitable {
  TaskState(boost::asio::strand<boost::asio::any_io_executor> strand,
            std::shared_ptr<std::atomic<bool>> cancel)
      : strand(std::move(strand)), cancel_requested(std::move(cancel)) {}

  // The task's own strand: the coroutine runs there and the signal is emitted only there.
  const boost::asio::strand<boost::asio::any_io_executor> strand;
  boost::asio::cancellation_signal signal;
  // Shared with the task's executor, where the kernel's waits read it.
  const std::shared_ptr<std::atomic<bool>> cancel_requested;
  std::condition_variable finished;
  // Under mutex_.
  std::optional<Result<T, TaskError>> result;
  bool result_taken = false;
};

// Lives in the task's coroutine frame and records how the task ended: with the body's value or
// error, or as cancelled when the frame is destroyed before the body finished (the task was
// cancelled before it started, or its context shut down under it).
template <class T>
class TaskFinisher {
 public:
  explicit TaskFinisher(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
  TaskFinisher(TaskFinisher&& other) noexcept = default;
  TaskFinisher& operator=(TaskFinisher&&) = delete;
  ~TaskFinisher() {
    if (state_) finish(std::unexpected(task_cancelled()));
  }

  void finish(Result<T, TaskError> result) {
    auto state = std::move(state_);
    if (!state) return;
    {
      WakeList woken;
      std::lock_guard lock(state->mutex_);
      state->result.emplace(std::move(result));
      woken = state->take_waiters();
    }
    state->finished.notify_all();
  }

  // The error for an exception that left the body.
  TaskError error_for(std::exception_ptr error) const {
    try {
      std::rethrow_exception(error);
    } catch (const boost::system::system_error& e) {
      if (e.code() == boost::asio::error::operation_aborted && state_ &&
          state_->cancel_requested->load()) {
        return task_cancelled();
      }
      return task_failed(e.what());
    } catch (const std::exception& e) {
      return task_failed(e.what());
    } catch (...) {
      return task_failed("the task failed with an unknown exception");
    }
  }

 private:
  std::shared_ptr<TaskState<T>> state_;
};

// What a task runs: a callable giving the awaitable, kept alive while the awaitable runs. Held
// type-erased, so the coroutine machinery is made once per value type, not once per caller.
template <class T>
using TaskBody = std::move_only_function<boost::asio::awaitable<T>()>;

// The task's coroutine: turns every way of ending the body into a result.
template <class T>
boost::asio::awaitable<void> run_task(TaskFinisher<T> finisher, TaskBody<T> body) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await body();
      finisher.finish({});
    } else {
      T value = co_await body();
      finisher.finish(std::move(value));
    }
  } catch (...) {
    finisher.finish(std::unexpected(finisher.error_for(std::current_exception())));
  }
}

// Starts a task's coroutine on `executor`, its strand; `keep_alive` (the task's state, which
// owns the signal behind `slot`) lives until the coroutine is completely done with it.
void start_task(boost::asio::any_io_executor executor, boost::asio::awaitable<void> coroutine,
                boost::asio::cancellation_slot slot, std::shared_ptr<void> keep_alive);

template <class Body>
struct TaskValueOf {
  using type = typename std::invoke_result_t<Body&>::value_type;
};
template <class T, class Executor>
struct TaskValueOf<boost::asio::awaitable<T, Executor>> {
  using type = T;
};
// The value type of a task spawned from `Body`, an awaitable or a callable returning one.
template <class Body>
using TaskValue = typename TaskValueOf<Body>::type;

struct TaskAccess {
  template <class T>
  static Task<T> make(std::shared_ptr<TaskState<T>> state) {
    return Task<T>(std::move(state));
  }

  // Blocks the calling thread until the task ends and takes its result; at the deadline the
  // task is cancelled and the result is a timed_out error.
  template <class T>
  static Result<T, TaskError> wait_blocking(
      Task<T>& task, std::optional<std::chrono::steady_clock::time_point> deadline);
};

}  // namespace async_detail

// The handle of a spawned coroutine. Destroying it (or assigning over it) cancels the task;
// detach() lets it run on without a handle. Move-only; safe to use from any thread.
template <class T>
class Task {
 public:
  using value_type = T;

  Task() = default;
  Task(Task&& other) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      cancel();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { cancel(); }

  // Asks the task to stop. From this call on, the kernel's waits inside the task (channel,
  // broadcast, watch, one-shot, join) take nothing and end with operation_aborted; any other
  // await ends that way once the cancellation signal reaches the task's strand. The code after
  // the cancelled await never runs, and the task's frame is freed. Does nothing once the task
  // finished.
  void cancel() {
    if (!state_) return;
    {
      std::lock_guard lock(state_->mutex_);
      if (state_->result) return;
    }
    if (state_->cancel_requested->exchange(true)) return;
    boost::asio::post(state_->strand, [state = state_] {
      state->signal.emit(boost::asio::cancellation_type::terminal);
    });
  }

  // Lets the task run to its end on its own; the handle becomes empty.
  void detach() { state_.reset(); }

  bool valid() const { return static_cast<bool>(state_); }

  // True once the task ended, whichever way.
  bool is_finished() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex_);
    return state_->result.has_value();
  }

  // The task's value, or why it gave none. Resumes on the awaiting coroutine's executor. The
  // value is handed out once; a second join gets a failed error.
  boost::asio::awaitable<Result<T, TaskError>> join() const {
    if (!state_) return empty_join();
    auto state = state_;
    return async_detail::wait_until<Result<T, TaskError>>(
        state, [state]() -> std::optional<Result<T, TaskError>> {
          if (!state->result) return std::nullopt;
          if (state->result_taken) {
            return Result<T, TaskError>(
                std::unexpect, async_detail::task_failed("the task's result was already taken"));
          }
          state->result_taken = true;
          return std::move(*state->result);
        });
  }

 private:
  friend struct async_detail::TaskAccess;

  explicit Task(std::shared_ptr<async_detail::TaskState<T>> state) : state_(std::move(state)) {}

  static boost::asio::awaitable<Result<T, TaskError>> empty_join() {
    co_return std::unexpected(async_detail::task_failed("the task handle is empty"));
  }

  std::shared_ptr<async_detail::TaskState<T>> state_;
};

// Runs `body` (a callable returning an awaitable, kept alive while it runs) as a task on its
// own strand of `executor`. An exception inside the task becomes a failed result.
template <class Executor, class Body>
requires std::invocable<Body&>
auto spawn(const Executor& executor, Body body) {
  using Awaitable = std::invoke_result_t<Body&>;
  using T = typename Awaitable::value_type;
  auto strand = boost::asio::make_strand(boost::asio::any_io_executor(executor));
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  auto state = std::make_shared<async_detail::TaskState<T>>(strand, cancel);
  boost::asio::any_io_executor task_executor = async_detail::TaskExecutor(strand, cancel);
  async_detail::start_task(std::move(task_executor),
                           async_detail::run_task<T>(async_detail::TaskFinisher<T>(state),
                                                     async_detail::TaskBody<T>(std::move(body))),
                           state->signal.slot(), state);
  return async_detail::TaskAccess::make<T>(std::move(state));
}

// Runs the awaitable `body` as a task on its own strand of `executor`.
template <class Executor, class T>
Task<T> spawn(const Executor& executor, boost::asio::awaitable<T> body) {
  return spawn(executor, [body = std::move(body)]() mutable { return std::move(body); });
}

namespace async_detail {

template <class T>
Result<T, TaskError> TaskAccess::wait_blocking(
    Task<T>& task, std::optional<std::chrono::steady_clock::time_point> deadline) {
  auto state = task.state_;
  if (!state) return std::unexpected(task_failed("the task handle is empty"));
  std::unique_lock lock(state->mutex_);
  auto finished = [&] { return state->result.has_value(); };
  if (!deadline) {
    state->finished.wait(lock, finished);
  } else if (!state->finished.wait_until(lock, *deadline, finished)) {
    lock.unlock();
    task.cancel();
    return std::unexpected(TaskError{TaskError::Kind::TimedOut, "the task did not finish in time"});
  }
  if (state->result_taken) {
    return std::unexpected(task_failed("the task's result was already taken"));
  }
  state->result_taken = true;
  return std::move(*state->result);
}

}  // namespace async_detail

}  // namespace kestrov_kernel
