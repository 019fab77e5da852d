#pragma once

#include "kernel/async/recv_error.h"
#include "kernel/async/waiters.h"

#include <boost/asio/awaitable.hpp>

#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace kestrov_kernel {

namespace async_detail {

template <class T>
struct OneshotState final : Waitable {
  // Under mutex_.
  std::optional<T> value;
  bool sender_alive = true;
  bool receiver_alive = true;
};

}  // namespace async_detail

template <class T>
class OneshotSender;
template <class T>
class OneshotReceiver;
template <class T>
using Oneshot = std::pair<OneshotSender<T>, OneshotReceiver<T>>;
template <class T>
Oneshot<T> make_oneshot();

// Completes one waiting receiver with one value. Move-only; safe to use from any thread.
// Dropping it without sending closes the receiver.
template <class T>
class OneshotSender {
 public:
  OneshotSender() = default;
  OneshotSender(OneshotSender&& other) noexcept = default;
  OneshotSender& operator=(OneshotSender&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~OneshotSender() { release(); }

  // Hands `value` to the receiver; false (the value is dropped) when the receiver is gone or
  // this sender already sent. The sender is used up either way.
  bool send(T value) {
    auto state = std::move(state_);
    if (!state) return false;
    async_detail::WakeList woken;
    std::lock_guard lock(state->mutex_);
    state->sender_alive = false;
    if (!state->receiver_alive) return false;
    state->value.emplace(std::move(value));
    woken = state->take_waiters();
    return true;
  }

  // True when the receiver is gone (or this sender is used up).
  bool is_closed() const {
    if (!state_) return true;
    std::lock_guard lock(state_->mutex_);
    return !state_->receiver_alive;
  }

 private:
  friend Oneshot<T> make_oneshot<T>();
  explicit OneshotSender(std::shared_ptr<async_detail::OneshotState<T>> state)
      : state_(std::move(state)) {}

  void release() {
    if (!state_) return;
    async_detail::WakeList woken;
    {
      std::lock_guard lock(state_->mutex_);
      state_->sender_alive = false;
      woken = state_->take_waiters();
    }
    state_.reset();
  }

  std::shared_ptr<async_detail::OneshotState<T>> state_;
};

// Waits for the one value of a OneshotSender. Move-only; safe to use from any thread.
template <class T>
class OneshotReceiver {
 public:
  OneshotReceiver() = default;
  OneshotReceiver(OneshotReceiver&& other) noexcept = default;
  OneshotReceiver& operator=(OneshotReceiver&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~OneshotReceiver() { release(); }

  // The value once sent; Closed when the sender was dropped without sending (or the value was
  // already taken). Resumes on the awaiting coroutine's executor.
  boost::asio::awaitable<std::expected<T, Closed>> wait() const {
    if (!state_) return closed();
    auto state = state_;
    return async_detail::wait_until<std::expected<T, Closed>>(
        state, [state]() -> std::optional<std::expected<T, Closed>> {
          if (state->value) {
            std::optional<std::expected<T, Closed>> value(std::in_place, std::move(*state->value));
            state->value.reset();
            return value;
          }
          if (!state->sender_alive || !state->receiver_alive) return std::unexpected(Closed{});
          return std::nullopt;
        });
  }

  std::expected<T, TryRecvError> try_recv() const {
    if (!state_) return std::unexpected(TryRecvError(Closed{}));
    std::lock_guard lock(state_->mutex_);
    if (state_->value) {
      std::expected<T, TryRecvError> value(std::move(*state_->value));
      state_->value.reset();
      return value;
    }
    if (!state_->sender_alive) return std::unexpected(TryRecvError(Closed{}));
    return std::unexpected(TryRecvError(Empty{}));
  }

 private:
  friend Oneshot<T> make_oneshot<T>();
  explicit OneshotReceiver(std::shared_ptr<async_detail::OneshotState<T>> state)
      : state_(std::move(state)) {}

  static boost::asio::awaitable<std::expected<T, Closed>> closed() {
    co_return std::unexpected(Closed{});
  }

  void release() {
    if (!state_) return;
    std::optional<T> dropped;
    async_detail::WakeList woken;
    {
      std::lock_guard lock(state_->mutex_);
      state_->receiver_alive = false;
      dropped.swap(state_->value);
      woken = state_->take_waiters();
    }
    state_.reset();
  }

  std::shared_ptr<async_detail::OneshotState<T>> state_;
};

// A one-shot completion: the sender sends one value, the receiver waits for it.
template <class T>
Oneshot<T> make_oneshot() {
  auto state = std::make_shared<async_detail::OneshotState<T>>();
  return Oneshot<T>(OneshotSender<T>(state), OneshotReceiver<T>(state));
}

}  // namespace kestrov_kernel
