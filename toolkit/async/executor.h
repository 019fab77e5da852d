#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/execution/blocking.hpp>
#include <boost/asio/execution/context.hpp>
#include <boost/asio/execution_context.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "kernel/async/task.h"
#include "toolkit/async/clock.h"
#include "toolkit/async/dispatcher.h"

namespace toolkit {

// The toolkit's tasks are the kernel's: dropping the handle cancels, an escaped exception
// becomes a failed result that `join()` reports.
using kestrov_kernel::Task;
using kestrov_kernel::TaskError;

// The executor of the UI thread. It satisfies Asio's executor requirements, so
// `kestrov_kernel::spawn(executor, ...)` and `boost::asio::co_spawn` run coroutines on the
// UI thread, and a coroutine that awaits an operation of another io_context resumes here.
// Copies are cheap and may be used from any thread to post work.
class ForegroundExecutor {
 public:
  explicit ForegroundExecutor(std::shared_ptr<Dispatcher> dispatcher)
      : dispatcher_(std::move(dispatcher)) {}

  // Asio executor model. Work given to this executor itself is always queued. Like an
  // io_context's executor it is blocking.possibly unless blocking.never is required: a strand
  // on it then runs a dispatched handler inline when it already runs on that strand, which a
  // kernel task's cancellation relies on (Asio dispatches it into the task's strand).
  boost::asio::execution_context& query(boost::asio::execution::context_t) const noexcept {
    return dispatcher_->execution_context();
  }
  boost::asio::execution::blocking_t query(boost::asio::execution::blocking_t) const noexcept {
    if (may_block_) return boost::asio::execution::blocking.possibly;
    return boost::asio::execution::blocking.never;
  }
  ForegroundExecutor require(boost::asio::execution::blocking_t::never_t) const noexcept {
    return ForegroundExecutor(dispatcher_, false);
  }
  ForegroundExecutor require(boost::asio::execution::blocking_t::possibly_t) const noexcept {
    return ForegroundExecutor(dispatcher_, true);
  }
  template <class F>
  void execute(F&& f) const {
    dispatcher_->post(Runnable(std::forward<F>(f)));
  }
  friend bool operator==(const ForegroundExecutor& a, const ForegroundExecutor& b) noexcept {
    return a.dispatcher_ == b.dispatcher_ && a.may_block_ == b.may_block_;
  }
  friend bool operator!=(const ForegroundExecutor& a, const ForegroundExecutor& b) noexcept {
    return !(a == b);
  }

  // Runs `runnable` on the UI thread; safe from any thread, wakes the event loop.
  // Returns false when the application is gone (the runnable is dropped).
  bool post(Runnable runnable) const { return dispatcher_->post(std::move(runnable)); }

  // Completes `after` from now on the dispatcher's clock (virtual in tests):
  // `co_await executor.timer(250ms);`. A cancelled task's timer is removed and the await
  // ends with operation_aborted; so does it when the application goes first.
  boost::asio::awaitable<void> timer(Duration after) const;
  Instant now() const { return dispatcher_->now(); }

  // Starts `make()` (a function returning `boost::asio::awaitable<R>`) as a task on the
  // UI thread. Dropping the returned handle cancels the task.
  template <class F>
  auto spawn(F make) const {
    return kestrov_kernel::spawn(*this, std::move(make));
  }

  Dispatcher& dispatcher() const { return *dispatcher_; }
  const std::shared_ptr<Dispatcher>& shared_dispatcher() const { return dispatcher_; }

 private:
  ForegroundExecutor(std::shared_ptr<Dispatcher> dispatcher, bool may_block)
      : dispatcher_(std::move(dispatcher)), may_block_(may_block) {}

  std::shared_ptr<Dispatcher> dispatcher_;
  bool may_block_ = true;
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

  boost::asio::awaitable<void> timer(Duration after) const {
    return ForegroundExecutor(ui_).timer(after);
  }

  // Blocks until no job is queued or running, at most until `deadline`; true when idle.
  bool wait_idle(std::chrono::steady_clock::time_point deadline) const;
  std::size_t jobs_in_flight() const;
  // Drops the queued jobs and joins the threads (running jobs finish first).
  void shutdown() const;

 private:
  struct Pool;
  // Counts a job from its submission until it and the delivery of its result are done.
  class JobCount {
   public:
    explicit JobCount(std::shared_ptr<Pool> pool);
    JobCount(JobCount&& other) noexcept = default;
    JobCount& operator=(JobCount&&) = delete;
    ~JobCount();

   private:
    std::shared_ptr<Pool> pool_;
  };

  boost::asio::any_io_executor pool_executor() const;
  // Ends the job's task as cancelled when its handle was dropped before it started.
  static boost::asio::awaitable<void> skip_if_cancelled();

  std::shared_ptr<Dispatcher> ui_;
  std::shared_ptr<Pool> pool_;
};

template <class F>
auto BackgroundExecutor::spawn(F job) const {
  using R = std::invoke_result_t<F&>;
  return kestrov_kernel::spawn(
      pool_executor(),
      [job = std::move(job), count = JobCount(pool_)]() mutable -> boost::asio::awaitable<R> {
        co_await skip_if_cancelled();
        if constexpr (std::is_void_v<R>) {
          job();
        } else {
          co_return job();
        }
      });
}

}  // namespace toolkit
