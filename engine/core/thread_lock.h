#pragma once

#include <memory>
#include <optional>

#include <boost/asio/awaitable.hpp>

#include "kernel/async/waiters.h"

namespace kestrov_ide_engine::core {

// An asynchronous lock of one permit: one holder at a time; the permit comes back when its
// guard goes away. Waiters queue on the I/O runtime without holding a thread.
class ThreadLock {
  struct State final : kestrov_kernel::async_detail::Waitable {
    bool held = false;
  };

 public:
  class Guard {
   public:
    Guard() = default;
    Guard(Guard&&) noexcept = default;
    Guard& operator=(Guard&& other) noexcept {
      if (this != &other) {
        release();
        state_ = std::move(other.state_);
      }
      return *this;
    }
    ~Guard() { release(); }
    explicit operator bool() const { return static_cast<bool>(state_); }

   private:
    friend class ThreadLock;
    explicit Guard(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void release() {
      if (!state_) return;
      std::shared_ptr<State> state = std::move(state_);
      kestrov_kernel::async_detail::WakeList woken;
      std::lock_guard lock(state->mutex_);
      state->held = false;
      woken = state->take_waiters();
    }
    std::shared_ptr<State> state_;
  };

  ThreadLock() : state_(std::make_shared<State>()) {}

  // The permit when it is free, none when someone holds it.
  std::optional<Guard> try_lock() const {
    std::lock_guard lock(state_->mutex_);
    if (state_->held) return std::nullopt;
    state_->held = true;
    return Guard(state_);
  }

  // Waits for the permit. Not a coroutine itself, so no temporary lives across the wait.
  boost::asio::awaitable<Guard> lock() const {
    auto state = state_;
    return kestrov_kernel::async_detail::wait_until<Guard>(state,
                                                           [state]() -> std::optional<Guard> {
                                                             if (state->held) return std::nullopt;
                                                             state->held = true;
                                                             return Guard(state);
                                                           });
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace kestrov_ide_engine::core
