#pragma once

#include "kernel/async/endpoint.h"
#include "kernel/async/recv_error.h"
#include "kernel/async/sender_share.h"
#include "kernel/async/waiters.h"

#include <boost/asio/awaitable.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kestrov_kernel {

namespace async_detail {

template <class T>
struct BroadcastState final : Waitable {
  explicit BroadcastState(std::size_t capacity) : capacity(std::max<std::size_t>(capacity, 1)) {}

  struct Slot {
    T value;
    // Receivers that were subscribed when the value was sent and have not passed it yet.
    std::size_t unread = 0;
  };

  const std::size_t capacity;
  // Under mutex_. `ring` holds the values with sequence numbers head .. next - 1.
  std::deque<Slot> ring;
  std::uint64_t head = 0;
  std::uint64_t next = 0;
  std::size_t senders = 1;
  std::size_t receivers = 0;

  // Under mutex_: frees the oldest values once every receiver has passed them, so a quiet
  // channel does not keep its last `capacity` values alive.
  void prune(std::vector<T>& dropped) {
    while (!ring.empty() && ring.front().unread == 0) {
      dropped.push_back(std::move(ring.front().value));
      ring.pop_front();
      ++head;
    }
  }
};

template <class T>
struct BroadcastCursor {
  std::shared_ptr<BroadcastState<T>> state;
  // Under state->mutex_.
  std::uint64_t next = 0;
  bool dropped = false;

  // Under state->mutex_: the receiver is gone and gives up its claim on the values it has
  // not read; returns those nobody else will read.
  std::vector<T> leave() {
    auto& s = *state;
    for (std::uint64_t seq = std::max(next, s.head); seq < s.next; ++seq) {
      --s.ring[seq - s.head].unread;
    }
    --s.receivers;
    dropped = true;
    std::vector<T> unread;
    s.prune(unread);
    return unread;
  }
};

}  // namespace async_detail

template <class T>
class BroadcastReceiver;

// The sending side of a broadcast channel with a fixed capacity: every receiver gets every
// value sent after it subscribed, as long as it keeps within `capacity` values of the newest.
// Copies share the channel; receivers see it closed once the last copy is gone. send() never
// waits for slow receivers. Every member is safe to call from any thread.
template <class T>
class Broadcast {
  static_assert(std::copy_constructible<T>, "every receiver gets its own copy of a value");

 public:
  explicit Broadcast(std::size_t capacity)
      : state_(std::make_shared<async_detail::BroadcastState<T>>(capacity)) {}

  // Hands `value` to every current receiver; returns how many there are. With none, the value
  // is dropped. When the channel is full the oldest value is overwritten, and receivers that
  // had not read it learn through Lagged how many values they missed.
  std::size_t send(T value) const {
    if (!state_) return 0;
    std::optional<T> overwritten;
    async_detail::WakeList woken;
    std::lock_guard lock(state_->mutex_);
    auto& s = *state_;
    if (s.receivers == 0) return 0;
    if (s.ring.size() == s.capacity) {
      overwritten.emplace(std::move(s.ring.front().value));
      s.ring.pop_front();
      ++s.head;
    }
    s.ring.push_back({std::move(value), s.receivers});
    ++s.next;
    woken = s.take_waiters();
    return s.receivers;
  }

  // A receiver of the values sent from now on.
  BroadcastReceiver<T> subscribe() const {
    auto cursor = std::make_shared<async_detail::BroadcastCursor<T>>();
    cursor->state = state_.shared();
    std::lock_guard lock(state_->mutex_);
    ++state_->receivers;
    cursor->next = state_->next;
    return BroadcastReceiver<T>(std::move(cursor));
  }

  std::size_t receiver_count() const {
    std::lock_guard lock(state_->mutex_);
    return state_->receivers;
  }

  std::size_t capacity() const { return state_->capacity; }

 private:
  // Copies share the channel as further senders.
  async_detail::SenderShare<async_detail::BroadcastState<T>> state_;
};

template <class T>
Broadcast<T> make_broadcast(std::size_t capacity) {
  return Broadcast<T>(capacity);
}

// One subscriber of a broadcast channel. Move-only; safe to use from any thread.
template <class T>
class BroadcastReceiver {
 public:
  BroadcastReceiver() = default;

  // The next value, or Lagged when values were overwritten before this receiver read them
  // (the receive after it gives the oldest value kept), or Closed once every sender is gone
  // and the values left are read. Resumes on the awaiting coroutine's executor; a cancelled
  // wait ends with operation_aborted and skips nothing.
  boost::asio::awaitable<std::expected<T, BroadcastRecvError>> recv() const {
    if (!cursor_) return closed();
    auto cursor = cursor_.shared();
    return async_detail::wait_until<std::expected<T, BroadcastRecvError>>(
        cursor->state, [cursor] { return poll(*cursor); });
  }

  // Like recv(), with Empty when nothing new has been sent.
  std::expected<T, BroadcastTryRecvError> try_recv() const {
    if (!cursor_) return std::unexpected(BroadcastTryRecvError(Closed{}));
    std::optional<std::expected<T, BroadcastRecvError>> ready;
    {
      std::lock_guard lock(cursor_->state->mutex_);
      ready = poll(*cursor_);
    }
    if (!ready) return std::unexpected(BroadcastTryRecvError(Empty{}));
    if (*ready) return std::move(**ready);
    return std::unexpected(
        std::visit([](auto error) { return BroadcastTryRecvError(error); }, ready->error()));
  }

 private:
  friend class Broadcast<T>;
  explicit BroadcastReceiver(std::shared_ptr<async_detail::BroadcastCursor<T>> cursor)
      : cursor_(std::move(cursor)) {}

  using Result = std::expected<T, BroadcastRecvError>;

  static boost::asio::awaitable<Result> closed() { co_return std::unexpected(Closed{}); }

  // Under the state's mutex.
  static std::optional<Result> poll(async_detail::BroadcastCursor<T>& cursor) {
    auto& s = *cursor.state;
    if (cursor.dropped) return Result(std::unexpect, Closed{});
    if (cursor.next < s.head) {
      Lagged lagged{s.head - cursor.next};
      cursor.next = s.head;
      return Result(std::unexpect, lagged);
    }
    if (cursor.next < s.next) {
      auto& slot = s.ring[cursor.next - s.head];
      // The last receiver to read a value takes it instead of copying it. Nothing moves on
      // before the copy is made, so a copy that throws skips nothing.
      std::optional<Result> value;
      if (slot.unread == 1) {
        value.emplace(std::move(slot.value));
      } else {
        value.emplace(slot.value);
      }
      --slot.unread;
      ++cursor.next;
      std::vector<T> dropped;
      s.prune(dropped);
      return value;
    }
    if (s.senders == 0) return Result(std::unexpect, Closed{});
    return std::nullopt;
  }

  // Dropping the receiver gives up its claim on the values it has not read; a wait still
  // pending on it ends with Closed.
  async_detail::Endpoint<async_detail::BroadcastCursor<T>, &async_detail::BroadcastCursor<T>::leave>
      cursor_;
};

}  // namespace kestrov_kernel
