#pragma once

#include "kernel/async/endpoint.h"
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

  // Under mutex_: the sender is used up or gone.
  void sender_gone() { sender_alive = false; }
  // Under mutex_: the receiver is gone; returns the value it will never read.
  std::optional<T> receiver_gone() {
    receiver_alive = false;
    return std::exchange(value, std::nullopt);
  }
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

  // Hands `value` to the receiver; false (the value is dropped) when the receiver is gone or
  // this sender already sent. The sender is used up either way.
  bool send(T value) {
    auto state = state_.take();
    if (!state) return false;
    async_detail::WakeList woken;
    std::lock_guard lock(state->mutex_);
    state->sender_gone();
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

  // Dropping the sender without sending closes the receiver.
  async_detail::Endpoint<async_detail::OneshotState<T>, &async_detail::OneshotState<T>::sender_gone>
      state_;
};

// Waits for the one value of a OneshotSender. Move-only; safe to use from any thread.
template <class T>
class OneshotReceiver {
 public:
  OneshotReceiver() = default;

  // The value once sent; Closed when the sender was dropped without sending (or the value was
  // already taken). Resumes on the awaiting coroutine's executor.
  boost::asio::awaitable<std::expected<T, Closed>> wait() const {
    if (!state_) return closed();
    auto state = state_.shared();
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

  // Dropping the receiver drops an unread value and ends a wait still pending on it.
  async_detail::Endpoint<async_detail::OneshotState<T>,
                         &async_detail::OneshotState<T>::receiver_gone>
      state_;
};

// A one-shot completion: the sender sends one value, the receiver waits for it.
template <class T>
Oneshot<T> make_oneshot() {
  auto state = std::make_shared<async_detail::OneshotState<T>>();
  return Oneshot<T>(OneshotSender<T>(state), OneshotReceiver<T>(state));
}

}  // namespace kestrov_kernel
