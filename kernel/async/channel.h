#pragma once

#include "kernel/async/endpoint.h"
#include "kernel/async/recv_error.h"
#include "kernel/async/sender_share.h"
#include "kernel/async/waiters.h"
#include "kernel/result.h"

#include <boost/asio/awaitable.hpp>

#include <cstddef>
#include <deque>
#include <expected>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kestrov_kernel {

namespace async_detail {

template <class T>
struct ChannelState final : Waitable {
  // Under mutex_.
  std::deque<T> queue;
  std::size_t senders = 1;
  bool receiver_alive = true;

  // Under mutex_: the receiver is gone; returns the values it will never read.
  std::deque<T> receiver_gone() {
    receiver_alive = false;
    return std::exchange(queue, {});
  }
};

}  // namespace async_detail

template <class T>
class ChannelSender;
template <class T>
class ChannelReceiver;
template <class T>
using Channel = std::pair<ChannelSender<T>, ChannelReceiver<T>>;
template <class T>
Channel<T> make_channel();

// The sending side of an unbounded channel. Copies share the channel; it closes for the
// receiver once the last copy is gone. Every member is safe to call from any thread.
template <class T>
class ChannelSender {
 public:
  ChannelSender() = default;

  // Queues `value` without ever blocking; false (and the value is dropped) when the receiver
  // is gone.
  bool send(T value) const {
    if (!state_) return false;
    async_detail::WakeList woken;
    std::lock_guard lock(state_->mutex_);
    if (!state_->receiver_alive) return false;
    state_->queue.push_back(std::move(value));
    woken = state_->take_waiters();
    return true;
  }

  // Queues every value of `values` (which is left empty) under one lock with one wake-up, so
  // a receiver that keeps up is woken once per batch rather than once per value. False (and
  // the values are dropped) when the receiver is gone.
  bool send_all(std::vector<T>& values) const {
    if (values.empty()) return !is_closed();
    if (!state_) {
      values.clear();
      return false;
    }
    async_detail::WakeList woken;
    std::lock_guard lock(state_->mutex_);
    if (!state_->receiver_alive) {
      values.clear();
      return false;
    }
    for (T& value : values) state_->queue.push_back(std::move(value));
    values.clear();
    woken = state_->take_waiters();
    return true;
  }

  // True when the receiver is gone (or this sender is empty).
  bool is_closed() const {
    if (!state_) return true;
    std::lock_guard lock(state_->mutex_);
    return !state_->receiver_alive;
  }

 private:
  friend Channel<T> make_channel<T>();
  explicit ChannelSender(std::shared_ptr<async_detail::ChannelState<T>> state)
      : state_(std::move(state)) {}

  // Copies share the channel as further senders.
  async_detail::SenderShare<async_detail::ChannelState<T>> state_;
};

// The receiving side of an unbounded channel: one per channel, movable. recv() may be awaited
// from any executor; it resumes on the awaiting coroutine's executor.
template <class T>
class ChannelReceiver {
 public:
  ChannelReceiver() = default;

  // The next value in send order; nullopt once every sender is gone and the queue is drained.
  // A wait cancelled through the cancellation slot ends with operation_aborted and takes
  // nothing from the queue. The wait keeps the channel alive, not this receiver object.
  boost::asio::awaitable<std::optional<T>> recv() const {
    if (!state_) return closed();
    auto state = state_.shared();
    return async_detail::wait_until<std::optional<T>>(
        state, [state]() -> std::optional<std::optional<T>> {
          if (!state->queue.empty()) {
            std::optional<std::optional<T>> value(std::in_place, std::move(state->queue.front()));
            state->queue.pop_front();
            return value;
          }
          if (state->senders == 0 || !state->receiver_alive) {
            return std::optional<std::optional<T>>(std::in_place);
          }
          return std::nullopt;
        });
  }

  // Every queued value at once, in send order, waiting for the first like recv(); empty once
  // every sender is gone and the queue is drained. A receiver that takes a burst this way pays
  // for one wait and one lock, not one per value.
  boost::asio::awaitable<std::vector<T>> recv_all() const {
    if (!state_) return closed_all();
    auto state = state_.shared();
    return async_detail::wait_until<std::vector<T>>(
        state, [state]() -> std::optional<std::vector<T>> {
          if (!state->queue.empty()) {
            std::vector<T> values;
            values.reserve(state->queue.size());
            for (T& value : state->queue) values.push_back(std::move(value));
            state->queue.clear();
            return values;
          }
          if (state->senders == 0 || !state->receiver_alive) return std::vector<T>();
          return std::nullopt;
        });
  }

  // The next value if one is queued; Empty while senders live, Closed once they are all gone.
  Result<T, TryRecvError> try_recv() const {
    if (!state_) return std::unexpected(TryRecvError(Closed{}));
    std::lock_guard lock(state_->mutex_);
    if (!state_->queue.empty()) {
      Result<T, TryRecvError> value(std::move(state_->queue.front()));
      state_->queue.pop_front();
      return value;
    }
    if (state_->senders == 0) return std::unexpected(TryRecvError(Closed{}));
    return std::unexpected(TryRecvError(Empty{}));
  }

 private:
  friend Channel<T> make_channel<T>();
  explicit ChannelReceiver(std::shared_ptr<async_detail::ChannelState<T>> state)
      : state_(std::move(state)) {}

  static boost::asio::awaitable<std::optional<T>> closed() { co_return std::nullopt; }
  static boost::asio::awaitable<std::vector<T>> closed_all() { co_return std::vector<T>(); }

  // Dropping the receiver drops what is queued and ends any wait still pending on the channel.
  async_detail::Endpoint<async_detail::ChannelState<T>,
                         &async_detail::ChannelState<T>::receiver_gone>
      state_;
};

// An unbounded multi-producer channel: send() never blocks, the receiver awaits recv().
template <class T>
Channel<T> make_channel() {
  auto state = std::make_shared<async_detail::ChannelState<T>>();
  return Channel<T>(ChannelSender<T>(state), ChannelReceiver<T>(state));
}

}  // namespace kestrov_kernel
