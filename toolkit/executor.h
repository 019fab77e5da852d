#pragma once

#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/execution.hpp>
#include <boost/system/error_code.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "toolkit/clock.h"
#include "toolkit/dispatcher.h"

namespace toolkit {

template <class T = void>
class Task;

// What a task handle shares with the work it started: dropping the handle cancels.
struct TaskCancel {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  // UI thread: the task's coroutine is executing right now (it may drop its own
  // handle; the signal then waits until it suspends).
  bool running = false;
  bool signalled = false;
  // Emitted on the UI thread once the handle is dropped and the coroutine is
  // suspended; reaches the operation it waits on, so that ends early.
  boost::asio::cancellation_signal signal;

  void cancel();
  void emit();
};

// A one-shot timer on the dispatcher's clock (virtual in tests). It is an
// asynchronous operation: `co_await executor.timer(250ms);` in a coroutine, or
// `executor.timer(d)([](boost::system::error_code) {...})` with a callback.
// Cancelling the waiting coroutine removes the timer and completes it with
// operation_aborted.
class Timer {
 public:
  Timer(std::shared_ptr<Dispatcher> dispatcher, Instant deadline)
      : dispatcher_(std::move(dispatcher)), deadline_(deadline) {}

  Instant deadline() const { return deadline_; }

  template <boost::asio::completion_token_for<void(boost::system::error_code)> Token>
  auto operator()(Token&& token) const {
    return boost::asio::async_initiate<Token, void(boost::system::error_code)>(
        Initiation{dispatcher_, deadline_}, token);
  }

 private:
  struct Initiation {
    std::shared_ptr<Dispatcher> dispatcher;
    Instant deadline;
    template <class Handler>
    void operator()(Handler&& handler) const;
  };

  std::shared_ptr<Dispatcher> dispatcher_;
  Instant deadline_;
};

// The executor of the UI thread. It satisfies Asio's executor requirements, so
// `boost::asio::co_spawn(executor, awaitable, token)` runs coroutines on the UI
// thread, and a coroutine that awaits an operation of another io_context resumes
// here. Copies are cheap and may be used from any thread to post work.
//
// A copy bound to a task (see `spawn`) drops the work of that task once the task is
// cancelled: a cancelled task never runs its continuation.
class ForegroundExecutor {
 public:
  explicit ForegroundExecutor(std::shared_ptr<Dispatcher> dispatcher,
                              std::shared_ptr<TaskCancel> task = {})
      : dispatcher_(std::move(dispatcher)), task_(std::move(task)) {}

  // Asio executor model.
  boost::asio::execution_context& query(boost::asio::execution::context_t) const noexcept {
    return *dispatcher_;
  }
  static constexpr boost::asio::execution::blocking_t query(
      boost::asio::execution::blocking_t) noexcept {
    return boost::asio::execution::blocking.never;
  }
  ForegroundExecutor require(boost::asio::execution::blocking_t::never_t) const noexcept {
    return *this;
  }
  template <class F>
  void execute(F&& f) const {
    if (task_) {
      dispatcher_->post([task = task_, f = std::forward<F>(f)]() mutable {
        if (task->cancelled.load()) return;
        task->running = true;
        std::move(f)();
        task->running = false;
        if (task->cancelled.load()) task->emit();
      });
    } else {
      dispatcher_->post(Runnable(std::forward<F>(f)));
    }
  }
  friend bool operator==(const ForegroundExecutor& a, const ForegroundExecutor& b) noexcept {
    return a.dispatcher_ == b.dispatcher_ && a.task_ == b.task_;
  }
  friend bool operator!=(const ForegroundExecutor& a, const ForegroundExecutor& b) noexcept {
    return !(a == b);
  }

  // Runs `runnable` on the UI thread; safe from any thread, wakes the event loop.
  // Returns false when the application is gone (the runnable is dropped).
  bool post(Runnable runnable) const { return dispatcher_->post(std::move(runnable)); }

  Timer timer(Duration after) const { return Timer(dispatcher_, dispatcher_->now() + after); }
  Instant now() const { return dispatcher_->now(); }

  // Starts `make()` (a function returning `boost::asio::awaitable<R>`) as a task on
  // the UI thread. Dropping the returned handle cancels the task.
  template <class F>
  auto spawn(F make) const;

  Dispatcher& dispatcher() const { return *dispatcher_; }
  const std::shared_ptr<Dispatcher>& shared_dispatcher() const { return dispatcher_; }

 private:
  std::shared_ptr<Dispatcher> dispatcher_;
  std::shared_ptr<TaskCancel> task_;
};

// A pool of worker threads for blocking jobs (git runs, file search, document
// reading). Jobs own copies of their inputs and never touch UI state; their results
// come back through the task handle.
class BackgroundExecutor {
 public:
  BackgroundExecutor(std::shared_ptr<Dispatcher> ui, std::size_t threads);

  // Runs `job()` on a worker thread. Dropping the handle before the job started
  // skips it; after, its result is dropped.
  template <class F>
  auto spawn(F job) const;

  Timer timer(Duration after) const { return Timer(ui_, ui_->now() + after); }

  // Blocks until no job is queued or running, at most until `deadline`; true when idle.
  bool wait_idle(std::chrono::steady_clock::time_point deadline) const;
  std::size_t jobs_in_flight() const;
  // Drops the queued jobs and joins the threads (running jobs finish first).
  void shutdown() const;

 private:
  struct Pool;
  void submit(Runnable job) const;

  std::shared_ptr<Dispatcher> ui_;
  std::shared_ptr<Pool> pool_;
};

}  // namespace toolkit

#include "toolkit/task.h"
