#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "kernel/async/waiters.h"

namespace kestrov_kernel::async_detail {

// The object to lock and wake for an end: a channel's state itself, or the state behind a
// broadcast receiver's cursor.
template <class End>
Waitable& owner_of(End& end) {
  if constexpr (std::derived_from<End, Waitable>) {
    return end;
  } else {
    return *end.state;
  }
}

// Runs `leave` on `end` under its owner's mutex; after unlocking, wakes every waiter so
// it sees the end gone, and destroys what `leave` returned (the values nobody will read,
// whose destructors must not run under the lock).
template <class End, class Leave>
void leave_and_wake(End& end, Leave leave) {
  Waitable& owner = owner_of(end);
  using Dropped = std::invoke_result_t<Leave, End&>;
  if constexpr (std::is_void_v<Dropped>) {
    WakeList woken;
    std::lock_guard lock(owner.mutex_);
    std::invoke(leave, end);
    woken = owner.take_waiters();
  } else {
    std::optional<Dropped> dropped;
    WakeList woken;
    std::lock_guard lock(owner.mutex_);
    dropped.emplace(std::invoke(leave, end));
    woken = owner.take_waiters();
  }
}

// One end of a channel-like object (a receiver, a one-shot sender): move-only, and it
// leaves exactly once, when destroyed or assigned over. `Leave` is a member of `End`
// (e.g. &ChannelState<T>::receiver_gone) that records under the mutex that the end is
// gone; waiters are then woken as by leave_and_wake.
template <class End, auto Leave>
class Endpoint {
 public:
  Endpoint() = default;
  explicit Endpoint(std::shared_ptr<End> end) : end_(std::move(end)) {}
  Endpoint(Endpoint&& other) noexcept = default;
  Endpoint& operator=(Endpoint&& other) noexcept {
    if (this != &other) {
      leave();
      end_ = std::move(other.end_);
    }
    return *this;
  }
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;
  ~Endpoint() { leave(); }

  End* operator->() const { return end_.get(); }
  End& operator*() const { return *end_; }
  explicit operator bool() const { return end_ != nullptr; }
  // A share of the end for a wait that may outlive this handle.
  const std::shared_ptr<End>& shared() const { return end_; }
  // Takes the end out without leaving; the caller then records its going itself.
  std::shared_ptr<End> take() { return std::move(end_); }

 private:
  void leave() {
    if (!end_) return;
    leave_and_wake(*end_, Leave);
    end_.reset();
  }

  std::shared_ptr<End> end_;
};

}  // namespace kestrov_kernel::async_detail
