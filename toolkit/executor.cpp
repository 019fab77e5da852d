#include "toolkit/executor.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <condition_variable>
#include <exception>
#include <mutex>

#include "kernel/log.h"

namespace toolkit {

void TaskCancel::cancel() {
  if (finished.load() || cancelled.exchange(true)) return;
  if (!running) emit();
}

void TaskCancel::emit() {
  if (signalled) return;
  signalled = true;
  signal.emit(boost::asio::cancellation_type::terminal);
}

namespace detail {

void task_failed(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    kestrov_kernel::log::error("toolkit::executor", "a task failed: {}", e.what());
    throw;
  } catch (...) {
    kestrov_kernel::log::error("toolkit::executor", "a task failed with an unknown exception");
    throw;
  }
}

}  // namespace detail

struct BackgroundExecutor::Pool {
  explicit Pool(std::size_t threads) : pool(threads) {}

  boost::asio::thread_pool pool;
  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  std::size_t in_flight = 0;
};

BackgroundExecutor::BackgroundExecutor(std::shared_ptr<Dispatcher> ui, std::size_t threads)
    : ui_(std::move(ui)), pool_(std::make_shared<Pool>(threads == 0 ? 1 : threads)) {}

void BackgroundExecutor::submit(Runnable job) const {
  {
    std::lock_guard lock(pool_->mutex);
    ++pool_->in_flight;
  }
  // The count drops after the job (and the delivery of its result) is done, so a
  // test that waits for idleness then finds the result posted to the UI thread.
  struct Finish {
    explicit Finish(std::shared_ptr<Pool> p) : pool(std::move(p)) {}
    Finish(const Finish&) = delete;
    Finish& operator=(const Finish&) = delete;
    std::shared_ptr<Pool> pool;
    ~Finish() {
      std::lock_guard lock(pool->mutex);
      if (--pool->in_flight == 0) pool->idle.notify_all();
    }
  };
  boost::asio::post(pool_->pool,
                    [job = std::move(job), finish = std::make_shared<Finish>(pool_)]() mutable {
                      job();
                      job = nullptr;
                    });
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
