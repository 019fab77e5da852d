#pragma once

// The waiting machinery shared by the channel, broadcast, watch, one-shot and task handles:
// a coroutine that has to wait registers a wake-up under the owner's mutex and is resumed,
// always through a post to its own executor, when the owner changes or the wait is cancelled.

#include "kernel/async/task_executor.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/cancellation_type.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/execution_context.hpp>
#include <boost/asio/this_coro.hpp>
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

// The bodies of everything that is not a template live in waiters.cpp: the wait itself is
// made once there for the awaitable's handler, not in every unit that uses a channel.
namespace kestrov_kernel::async_detail {

class Waitable;

// Remembers the waits suspended on one execution context. A channel may outlive the context
// its receiver waited on; when the context shuts down, its waits are destroyed with it (which
// destroys the waiting coroutines) instead of being left to post into a dead context later.
class WaitRegistry final : public boost::asio::execution_context::service {
 public:
  static boost::asio::execution_context::id id;

  explicit WaitRegistry(boost::asio::execution_context& context);
  ~WaitRegistry() override;

  // Returns the key to remove the wait with, or 0 once the context is shutting down.
  std::uint64_t add(std::weak_ptr<Waitable> owner, std::uint64_t wait_id);

  void remove(std::uint64_t key);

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

// The completion of one suspended wait, type-erased. complete() posts the handler to its
// associated executor (the awaiting coroutine's), so whoever wakes it never runs it inline.
class Wakeup {
 public:
  // `complete` posts the handler to its executor.
  Wakeup(std::move_only_function<void(boost::system::error_code)> complete, WaitRegistry* registry,
         std::uint64_t key);
  Wakeup(Wakeup&& other) noexcept;
  Wakeup& operator=(Wakeup&& other) noexcept;
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;
  ~Wakeup();

  // Call without holding any lock of the owner.
  void complete(boost::system::error_code ec);

 private:
  void unregister();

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
  WakeList& operator=(WakeList&& other) noexcept;
  ~WakeList();

  void add(Wakeup wakeup);

 private:
  void complete_all();

  std::vector<Wakeup> wakeups_;
};

// The shared state of a channel-like object: its mutex, and the coroutines waiting for a change.
class Waitable : public std::enable_shared_from_this<Waitable> {
 public:
  Waitable() = default;
  Waitable(const Waitable&) = delete;
  Waitable& operator=(const Waitable&) = delete;
  virtual ~Waitable();

  // Guards the derived state, the change counter and the waiters.
  std::mutex mutex_;

  // Under mutex_: records a change and takes every waiter out to be woken after unlocking.
  [[nodiscard]] WakeList take_waiters();

  // Under mutex_: the change counter a waiter compares against.
  std::uint64_t epoch() const { return epoch_; }

  // Suspends the coroutine whose handler this is until the change counter moves past
  // `epoch` (at once when it already has).
  void start_wait(std::move_only_function<void(boost::system::error_code)> complete,
                  boost::asio::cancellation_slot slot, WaitRegistry* registry, std::uint64_t epoch);

  // Ends the wait `id`, if it still waits, with operation_aborted.
  void cancel_wait(std::uint64_t id);

  // Destroys the wait `id` without resuming it (its context is shutting down).
  void abandon_wait(std::uint64_t id);

 private:
  std::optional<Wakeup> take_wait(std::uint64_t id);

  std::uint64_t epoch_ = 0;
  std::atomic<std::uint64_t> next_wait_id_{1};
  std::vector<std::pair<std::uint64_t, Wakeup>> waiters_;
};

// Waits for a change of `owner` after `epoch`; throws operation_aborted when cancelled.
boost::asio::awaitable<void> wait_for_change(std::shared_ptr<Waitable> owner, std::uint64_t epoch);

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
