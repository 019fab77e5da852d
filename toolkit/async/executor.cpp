#include "toolkit/async/executor.h"

#include <boost/asio/error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/system/system_error.hpp>

#include <condition_variable>
#include <mutex>

#include "kernel/async/oneshot.h"
#include "kernel/async/task_executor.h"

namespace toolkit {

namespace {

[[noreturn]] void throw_aborted() {
  throw boost::system::system_error(boost::asio::error::operation_aborted);
}

boost::asio::awaitable<void> sleep_until(std::shared_ptr<Dispatcher> dispatcher, Instant deadline) {
  auto [fired, wait] = kestrov_kernel::make_oneshot<bool>();
  auto id = dispatcher->add_timer(deadline,
                                  [fired = std::move(fired)]() mutable { (void)fired.send(true); });
  if (id == 0) throw_aborted();  // the application is gone
  // A wait that ends early (the task was cancelled) takes its timer with it.
  struct RemoveTimer {
    Dispatcher& dispatcher;
    Dispatcher::TimerId id;
    ~RemoveTimer() { dispatcher.cancel_timer(id); }
  } remove{*dispatcher, id};
  // The kernel's wait checks the task's cancel flag when it resumes: a timer that fired
  // just before its task was dropped never resumes the task.
  auto result = co_await wait.wait();
  if (!result) throw_aborted();  // the dispatcher closed and dropped the timer
}

}  // namespace

boost::asio::awaitable<void> ForegroundExecutor::timer(Duration after) const {
  return sleep_until(dispatcher_, dispatcher_->now() + after);
}

struct BackgroundExecutor::Pool {
  explicit Pool(std::size_t threads) : pool(threads) {}

  boost::asio::thread_pool pool;
  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  std::size_t in_flight = 0;
};

BackgroundExecutor::BackgroundExecutor(std::shared_ptr<Dispatcher> ui, std::size_t threads)
    : ui_(std::move(ui)), pool_(std::make_shared<Pool>(threads == 0 ? 1 : threads)) {}

BackgroundExecutor::JobCount::JobCount(std::shared_ptr<Pool> pool) : pool_(std::move(pool)) {
  std::lock_guard lock(pool_->mutex);
  ++pool_->in_flight;
}

// The count drops once the job's task is done with its result (handed to whoever joins), so
// a test that waits for idleness then finds the result posted to the UI thread.
BackgroundExecutor::JobCount::~JobCount() {
  if (!pool_) return;
  std::lock_guard lock(pool_->mutex);
  if (--pool_->in_flight == 0) pool_->idle.notify_all();
}

boost::asio::any_io_executor BackgroundExecutor::pool_executor() const {
  return pool_->pool.get_executor();
}

boost::asio::awaitable<void> BackgroundExecutor::skip_if_cancelled() {
  const boost::asio::any_io_executor executor = co_await boost::asio::this_coro::executor;
  const auto* task = executor.target<kestrov_kernel::async_detail::TaskExecutor>();
  if (task != nullptr && task->cancel_flag().load()) throw_aborted();
}

bool BackgroundExecutor::wait_idle(std::chrono::steady_clock::time_point deadline) const {
  std::unique_lock lock(pool_->mutex);
  return pool_->idle.wait_until(lock, deadline, [&] { return pool_->in_flight == 0; });
}

std::size_t BackgroundExecutor::jobs_in_flight() const {
  std::lock_guard lock(pool_->mutex);
  return pool_->in_flight;
}

void BackgroundExecutor::shutdown() const {
  pool_->pool.stop();
  pool_->pool.join();
}

}  // namespace toolkit
