#include "toolkit/async/dispatcher.h"

#include <boost/asio/execution_context.hpp>

#include <algorithm>

namespace toolkit {

// Only the dispatcher may shut its services down.
class Dispatcher::Context final : public boost::asio::execution_context {
 public:
  using execution_context::shutdown;
};

Dispatcher::Dispatcher(std::shared_ptr<const Clock> clock)
    : clock_(std::move(clock)), context_(std::make_unique<Context>()) {}

Dispatcher::~Dispatcher() {
  close();
  // The context's services are destroyed while the queue they may post to still exists.
  context_.reset();
}

boost::asio::execution_context& Dispatcher::execution_context() {
  return *context_;
}

void Dispatcher::set_waker(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

bool Dispatcher::post(Runnable runnable) {
  std::function<void()> waker;
  {
    std::unique_lock lock(mutex_);
    if (closed_) {
      lock.unlock();
      // Destroyed outside the lock: its destructor may post again.
      runnable = nullptr;
      return false;
    }
    queue_.push_back(std::move(runnable));
    ++changes_;
    waker = waker_;
  }
  posted_.notify_all();
  if (waker) waker();
  return true;
}

Dispatcher::TimerId Dispatcher::add_timer(Instant deadline, Runnable runnable) {
  std::unique_lock lock(mutex_);
  if (closed_) {
    lock.unlock();
    runnable = nullptr;
    return 0;
  }
  TimerId id = next_timer_++;
  timers_.emplace(TimerKey{deadline, id}, std::move(runnable));
  timer_deadlines_.emplace(id, deadline);
  ++changes_;
  auto waker = waker_;
  lock.unlock();
  // The loop may be waiting for a later deadline.
  posted_.notify_all();
  if (waker) waker();
  return id;
}

bool Dispatcher::cancel_timer(TimerId id) {
  Runnable removed;
  {
    std::lock_guard lock(mutex_);
    auto it = timer_deadlines_.find(id);
    if (it == timer_deadlines_.end()) return false;
    auto node = timers_.extract(TimerKey{it->second, id});
    timer_deadlines_.erase(it);
    if (!node.empty()) removed = std::move(node.mapped());
  }
  return true;
}

std::optional<Instant> Dispatcher::next_deadline() const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.first;
}

bool Dispatcher::run_ready() {
  std::deque<Runnable> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  bool ran = !batch.empty();
  for (auto& runnable : batch) {
    runnable();
    runnable = nullptr;
  }

  Instant now = clock_->now();
  std::vector<Runnable> due;
  {
    std::lock_guard lock(mutex_);
    while (!timers_.empty() && timers_.begin()->first.first <= now) {
      auto node = timers_.extract(timers_.begin());
      timer_deadlines_.erase(node.key().second);
      due.push_back(std::move(node.mapped()));
    }
  }
  ran = ran || !due.empty();
  for (auto& runnable : due) {
    runnable();
    runnable = nullptr;
  }
  return ran;
}

bool Dispatcher::has_posted() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

void Dispatcher::wait_for_post(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  posted_.wait_until(lock, deadline, [&] { return !queue_.empty() || closed_; });
}

void Dispatcher::wait_for_work(std::chrono::steady_clock::time_point limit) {
  std::unique_lock lock(mutex_);
  if (!queue_.empty() || closed_) return;
  auto seen = changes_;
  auto wake_at = limit;
  if (!timers_.empty()) {
    auto until = timers_.begin()->first.first - clock_->now();
    if (until <= Duration::zero()) return;
    wake_at = std::min(wake_at, std::chrono::steady_clock::now() + until);
  }
  posted_.wait_until(lock, wake_at, [&] { return !queue_.empty() || closed_ || changes_ != seen; });
}

void Dispatcher::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  posted_.notify_all();
  // Destroying queued work may queue more (coroutine frames unwind through their
  // executor); posts now fail and destroy their runnable on the spot.
  for (;;) {
    std::deque<Runnable> queue;
    std::map<TimerKey, Runnable> timers;
    {
      std::lock_guard lock(mutex_);
      queue.swap(queue_);
      timers.swap(timers_);
      timer_deadlines_.clear();
    }
    if (queue.empty() && timers.empty()) break;
  }
  // Coroutines parked in the context's services (strands, the kernel's waits) are freed
  // too: they could never run again, and each holds this dispatcher through its executor.
  context_->shutdown();
}

bool Dispatcher::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace toolkit
