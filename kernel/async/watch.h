#pragma once

#include "kernel/async/recv_error.h"
#include "kernel/async/sender_share.h"
#include "kernel/async/waiters.h"
#include "kernel/result.h"

#include <boost/asio/awaitable.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>

namespace kestrov_kernel {

namespace async_detail {

template <class T>
struct WatchState final : Waitable {
  explicit WatchState(T initial) : value(std::move(initial)) {}

  // Readers share it; a send holds it alone. Never taken while holding mutex_.
  std::shared_mutex value_mutex;
  T value;
  // Moves by one with every change, under value_mutex.
  std::atomic<std::uint64_t> version{0};
  // Under mutex_.
  std::size_t senders = 1;
};

template <class T>
struct WatchCursor {
  std::shared_ptr<WatchState<T>> state;
  // The version this receiver has seen, under state->mutex_.
  std::uint64_t seen = 0;
};

}  // namespace async_detail

// Read access to the current value of a watch; holds the read lock while it lives, so keep it
// short and never across an await.
template <class T>
class WatchRef {
 public:
  const T& operator*() const { return state_->value; }
  const T* operator->() const { return &state_->value; }

 private:
  template <class>
  friend class Watch;
  template <class>
  friend class WatchReceiver;
  explicit WatchRef(std::shared_ptr<async_detail::WatchState<T>> state)
      : state_(std::move(state)), lock_(state_->value_mutex) {}

  std::shared_ptr<async_detail::WatchState<T>> state_;
  std::shared_lock<std::shared_mutex> lock_;
};

template <class T>
class WatchReceiver;

// A published value with a version: the publishing side. Copies publish the same value;
// receivers see the watch closed once the last copy is gone. Every member is safe to call from
// any thread.
template <class T>
class Watch {
 public:
  explicit Watch(T initial)
      : state_(std::make_shared<async_detail::WatchState<T>>(std::move(initial))) {}

  // Replaces the value (the old one is destroyed outside the lock) and wakes the receivers.
  void send(T value) const {
    {
      std::unique_lock lock(state_->value_mutex);
      std::swap(state_->value, value);
      state_->version.fetch_add(1);
    }
    notify();
  }

  // Changes the value in place through `modify(T&)`; always counts as a change.
  template <class Modify>
  void send_modify(Modify modify) const {
    {
      std::unique_lock lock(state_->value_mutex);
      modify(state_->value);
      state_->version.fetch_add(1);
    }
    notify();
  }

  // Changes the value in place through `modify(T&) -> bool`; only a true result counts as a
  // change that wakes the receivers. Returns that result.
  template <class Modify>
  bool send_if_modified(Modify modify) const {
    {
      std::unique_lock lock(state_->value_mutex);
      if (!modify(state_->value)) return false;
      state_->version.fetch_add(1);
    }
    notify();
    return true;
  }

  WatchRef<T> borrow() const { return WatchRef<T>(state_.shared()); }
  T get() const { return *borrow(); }
  std::uint64_t version() const { return state_->version.load(); }

  // A receiver that has seen the current value.
  WatchReceiver<T> subscribe() const {
    auto cursor = std::make_shared<async_detail::WatchCursor<T>>();
    cursor->state = state_.shared();
    cursor->seen = state_->version.load();
    return WatchReceiver<T>(std::move(cursor));
  }

 private:
  void notify() const {
    async_detail::WakeList woken;
    std::lock_guard lock(state_->mutex_);
    woken = state_->take_waiters();
  }

  // Copies share the channel as further senders.
  async_detail::SenderShare<async_detail::WatchState<T>> state_;
};

template <class T>
Watch<T> make_watch(T initial) {
  return Watch<T>(std::move(initial));
}

// The reading side of a watch; remembers which version it has seen. A copy starts from the
// same seen version. Safe to use from any thread.
template <class T>
class WatchReceiver {
 public:
  WatchReceiver(const WatchReceiver& other)
      : cursor_(std::make_shared<async_detail::WatchCursor<T>>()) {
    cursor_->state = other.cursor_->state;
    std::lock_guard lock(cursor_->state->mutex_);
    cursor_->seen = other.cursor_->seen;
  }
  WatchReceiver(WatchReceiver&& other) noexcept = default;
  WatchReceiver& operator=(WatchReceiver other) noexcept {
    std::swap(cursor_, other.cursor_);
    return *this;
  }

  WatchRef<T> borrow() const { return WatchRef<T>(cursor_->state); }
  T get() const { return *borrow(); }

  // A copy of the current value, which then counts as seen.
  T get_and_update() const {
    auto& s = *cursor_->state;
    std::optional<T> value;
    std::uint64_t version = 0;
    {
      std::shared_lock lock(s.value_mutex);
      value.emplace(s.value);
      version = s.version.load();
    }
    std::lock_guard lock(s.mutex_);
    cursor_->seen = version;
    return std::move(*value);
  }

  // True when the value changed since this receiver last saw it.
  bool has_changed() const {
    std::lock_guard lock(cursor_->state->mutex_);
    return cursor_->state->version.load() != cursor_->seen;
  }

  // Completes once the version has moved past the one this receiver saw (at once when it
  // already has) and marks the new version seen; Closed when no change is pending and every
  // sender is gone. Resumes on the awaiting coroutine's executor.
  boost::asio::awaitable<Result<void, Closed>> changed() const {
    auto cursor = cursor_;
    return async_detail::wait_until<Result<void, Closed>>(
        cursor->state, [cursor]() -> std::optional<Result<void, Closed>> {
          std::uint64_t version = cursor->state->version.load();
          if (version != cursor->seen) {
            cursor->seen = version;
            return Result<void, Closed>();
          }
          if (cursor->state->senders == 0) return std::unexpected(Closed{});
          return std::nullopt;
        });
  }

 private:
  friend class Watch<T>;
  explicit WatchReceiver(std::shared_ptr<async_detail::WatchCursor<T>> cursor)
      : cursor_(std::move(cursor)) {}

  std::shared_ptr<async_detail::WatchCursor<T>> cursor_;
};

}  // namespace kestrov_kernel
