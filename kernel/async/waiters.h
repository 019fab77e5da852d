#pragma once

// The waiting machinery shared by the channel, broadcast, watch, one-shot and task handles:
// a coroutine that has to wait registers a wake-up under the owner's mutex and is resumed,
// always through a post to its own executor, when the owner changes or the wait is cancelled.

#include "kernel/async/task_executor.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/cancellation_type.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/execution/context.hpp>
#include <boost/asio/execution_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/error_code.hpp>
#include <boost/system/system_error.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrov_kernel::async_detail {

class Waitable;

// Remembers the waits suspended on one execution context. A channel may outlive the context
// its receiver waited on; when the context shuts down, its waits are destroyed with it (which
// destroys the waiting coroutines) instead of being left to post into a dead context later.
class WaitRegistry final : public boost::asio::execution_context::service {
 public:
  inline static boost::asio::execution_context::id id;

  explicit WaitRegistry(boost::asio::execution_context& context) : service(context) {}

  // Returns the key to remove the wait with, or 0 once the context is shutting down.
  std::uint64_t add(std::weak_ptr<Waitable> owner, std::uint64_t wait_id) {
    std::lock_guard lock(mutex_);
    if (shut_down_) return 0;
    std::uint64_t key = next_key_++;
    waits_.emplace(key, Entry{std::move(owner), wait_id});
    return key;
  }

  void remove(std::uint64_t key) {
    std::lock_guard lock(mutex_);
    waits_.erase(key);
  }

 private:
  struct Entry {
    std::weak_ptr<Waitable> owner;
    std::uint64_t wait_id = 0;
  };

  void shutdown() override;

  std::mutex mutex_;
  bool shut_down_ = false;
  std::uint64_t next_key_ = 1;
  std::unordered_map<std::uint64_t, Entry> waits_;
};

template <class Executor>
WaitRegistry* registry_for(const Executor& executor) {
  if constexpr (boost::asio::can_query<const Executor&, boost::asio::execution::context_t>::value) {
    return &boost::asio::use_service<WaitRegistry>(
        boost::asio::query(executor, boost::asio::execution::context));
  } else {
    return nullptr;
  }
}

// The completion of one suspended wait, type-erased. complete() posts the handler to its
// associated executor (the awaiting coroutine's), so whoever wakes it never runs it inline.
class Wakeup {
 public:
  template <class Handler>
  Wakeup(Handler handler, WaitRegistry* registry, std::uint64_t key)
      : complete_([handler = std::move(handler)](boost::system::error_code ec) mutable {
          auto executor = boost::asio::get_associated_executor(handler);
          boost::asio::post(
              executor, [handler = std::move(handler), ec]() mutable { std::move(handler)(ec); });
        }),
        registry_(registry),
        key_(key) {}

  Wakeup(Wakeup&& other) noexcept
      : complete_(std::move(other.complete_)),
        registry_(std::exchange(other.registry_, nullptr)),
        key_(std::exchange(other.key_, 0)) {}
  Wakeup& operator=(Wakeup&& other) noexcept {
    if (this != &other) {
      unregister();
      complete_ = std::move(other.complete_);
      registry_ = std::exchange(other.registry_, nullptr);
      key_ = std::exchange(other.key_, 0);
    }
    return *this;
  }
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;
  ~Wakeup() { unregister(); }

  // Call without holding any lock of the owner.
  void complete(boost::system::error_code ec) {
    unregister();
    auto complete = std::move(complete_);
    if (complete) complete(ec);
  }

 private:
  void unregister() {
    if (registry_ != nullptr && key_ != 0) registry_->remove(key_);
    registry_ = nullptr;
    key_ = 0;
  }

  std::move_only_function<void(boost::system::error_code)> complete_;
  WaitRegistry* registry_ = nullptr;
  std::uint64_t key_ = 0;
};

// Wake-ups taken out under the owner's mutex and completed when this list is destroyed. Declare
// it before the lock guard so the lock is released first.
class WakeList {
 public:
  WakeList() = default;
  WakeList(WakeList&&) = default;
  WakeList& operator=(WakeList&& other) noexcept {
    complete_all();
    wakeups_ = std::move(other.wakeups_);
    return *this;
  }
  ~WakeList() { complete_all(); }

  void add(Wakeup wakeup) { wakeups_.push_back(std::move(wakeup)); }

 private:
  void complete_all() {
    auto wakeups = std::exchange(wakeups_, {});
    for (Wakeup& w : wakeups) w.complete({});
  }

  std::vector<Wakeup> wakeups_;
};

// The shared state of a channel-like object: its mutex, and the coroutines waiting for a change.
class Waitable : public std::enable_shared_from_this<Waitable> {
 public:
  Waitable() = default;
  Waitable(const Waitable&) = delete;
  Waitable& operator=(const Waitable&) = delete;
  virtual ~Waitable() = default;

  // Guards the derived state, the change counter and the waiters.
  std::mutex mutex_;

  // Under mutex_: records a change and takes every waiter out to be woken after unlocking.
  [[nodiscard]] WakeList take_waiters() {
    ++epoch_;
    WakeList woken;
    for (auto& [id, wakeup] : waiters_) woken.add(std::move(wakeup));
    waiters_.clear();
    return woken;
  }

  // Under mutex_: the change counter a waiter compares against.
  std::uint64_t epoch() const { return epoch_; }

  // Suspends until the change counter moves past `epoch` (at once when it already has).
  template <class Handler>
  void start_wait(Handler handler, std::uint64_t epoch) {
    auto slot = boost::asio::get_associated_cancellation_slot(handler);
    WaitRegistry* registry = registry_for(boost::asio::get_associated_executor(handler));
    std::uint64_t id = next_wait_id_.fetch_add(1, std::memory_order_relaxed);
    // Installed before the wait is published, while nothing else can complete it.
    if (slot.is_connected()) slot.template emplace<CancelWait>(weak_from_this(), id);
    std::unique_lock lock(mutex_);
    if (epoch != epoch_) {
      lock.unlock();
      Wakeup(std::move(handler), nullptr, 0).complete({});
      return;
    }
    std::uint64_t key = registry != nullptr ? registry->add(weak_from_this(), id) : 0;
    waiters_.emplace_back(id, Wakeup(std::move(handler), registry, key));
  }

  // Ends the wait `id`, if it still waits, with operation_aborted.
  void cancel_wait(std::uint64_t id) {
    if (auto wakeup = take_wait(id)) wakeup->complete(boost::asio::error::operation_aborted);
  }

  // Destroys the wait `id` without resuming it (its context is shutting down).
  void abandon_wait(std::uint64_t id) { (void)take_wait(id); }

 private:
  struct CancelWait {
    std::weak_ptr<Waitable> owner;
    std::uint64_t id = 0;
    void operator()(boost::asio::cancellation_type type) const {
      if (type == boost::asio::cancellation_type::none) return;
      if (auto o = owner.lock()) o->cancel_wait(id);
    }
  };

  std::optional<Wakeup> take_wait(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    for (auto it = waiters_.begin(); it != waiters_.end(); ++it) {
      if (it->first == id) {
        Wakeup wakeup = std::move(it->second);
        waiters_.erase(it);
        return wakeup;
      }
    }
    return std::nullopt;
  }

  std::uint64_t epoch_ = 0;
  std::atomic<std::uint64_t> next_wait_id_{1};
  std::vector<std::pair<std::uint64_t, Wakeup>> waiters_;
};

inline void WaitRegistry::shutdown() {
  std::unordered_map<std::uint64_t, Entry> waits;
  {
    std::lock_guard lock(mutex_);
    shut_down_ = true;
    waits.swap(waits_);
  }
  for (auto& [key, entry] : waits) {
    if (auto owner = entry.owner.lock()) owner->abandon_wait(entry.wait_id);
  }
}

// Waits for a change of `owner` after `epoch`; throws operation_aborted when cancelled.
inline boost::asio::awaitable<void> wait_for_change(std::shared_ptr<Waitable> owner,
                                                    std::uint64_t epoch) {
  return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&,
                                     void(boost::system::error_code)>(
      [](auto handler, std::shared_ptr<Waitable> owner, std::uint64_t epoch) {
        owner->start_wait(std::move(handler), epoch);
      },
      boost::asio::use_awaitable, std::move(owner), epoch);
}

// Suspends the calling coroutine until `poll`, run under the owner's mutex, gives a value.
// A coroutine that is being cancelled takes nothing: neither when its cancellation arrived
// while its wake-up was on the way, nor (in a task) when the task's handle asked it to stop
// before the value was there; the value stays for the next receive. Checking the task's flag
// under the owner's mutex matters: a value sent after the handle was dropped is then never
// taken, even by a coroutine that was running at that moment and had not seen the signal.
template <class Result, class Poll>
boost::asio::awaitable<Result> wait_until(std::shared_ptr<Waitable> owner, Poll poll) {
  const boost::asio::any_io_executor executor = co_await boost::asio::this_coro::executor;
  const TaskExecutor* task = executor.template target<TaskExecutor>();
  for (;;) {
    const bool honour_cancel = co_await boost::asio::this_coro::throw_if_cancelled();
    if (honour_cancel) {
      auto state = co_await boost::asio::this_coro::cancellation_state;
      if (state.cancelled() != boost::asio::cancellation_type::none) {
        throw boost::system::system_error(boost::asio::error::operation_aborted);
      }
    }
    std::uint64_t epoch = 0;
    {
      std::lock_guard lock(owner->mutex_);
      if (honour_cancel && task != nullptr && task->cancel_flag().load()) {
        throw boost::system::system_error(boost::asio::error::operation_aborted);
      }
      if (std::optional<Result> ready = poll()) co_return std::move(*ready);
      epoch = owner->epoch();
    }
    co_await wait_for_change(owner, epoch);
  }
}

}  // namespace kestrov_kernel::async_detail
