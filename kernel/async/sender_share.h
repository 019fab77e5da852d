#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "kernel/async/waiters.h"

namespace kestrov_kernel::async_detail {

// One counted share of a channel's sending side. Copies count as further senders; when the
// last one goes, every waiter is woken so that receivers see the channel closed. `State`
// is a Waitable with a `senders` count (starting at 1) kept under its mutex.
template <class State>
class SenderShare {
 public:
  SenderShare() = default;
  explicit SenderShare(std::shared_ptr<State> state) : state_(std::move(state)) {}
  SenderShare(const SenderShare& other) : state_(other.state_) {
    if (state_) {
      std::lock_guard lock(state_->mutex_);
      ++state_->senders;
    }
  }
  SenderShare(SenderShare&& other) noexcept = default;
  SenderShare& operator=(SenderShare other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~SenderShare() {
    if (!state_) return;
    WakeList woken;
    std::lock_guard lock(state_->mutex_);
    if (--state_->senders == 0) woken = state_->take_waiters();
  }

  State* operator->() const { return state_.get(); }
  State& operator*() const { return *state_; }
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<State>& shared() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace kestrov_kernel::async_detail
