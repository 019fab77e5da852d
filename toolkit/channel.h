#pragma once

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/async_result.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "toolkit/completion.h"
#include "toolkit/executor.h"

namespace toolkit {

namespace detail {

template <class T>
struct ChannelState {
  explicit ChannelState(ForegroundExecutor ui) : fallback(std::move(ui)) {}

  ForegroundExecutor fallback;
  std::mutex mutex;
  std::deque<T> items;
  bool senders_gone = false;
  bool receiver_gone = false;
  Completion<std::optional<T>> waiter;

  bool send(T item) {
    Completion<std::optional<T>> waiting;
    {
      std::lock_guard lock(mutex);
      if (receiver_gone) return false;
      if (waiter) {
        waiting = std::move(waiter);
      } else {
        items.push_back(std::move(item));
        return true;
      }
    }
    waiting(std::optional<T>(std::move(item)));
    return true;
  }

  void close_senders() {
    Completion<std::optional<T>> waiting;
    {
      std::lock_guard lock(mutex);
      senders_gone = true;
      waiting = std::move(waiter);
    }
    if (waiting) waiting(std::nullopt);
  }

  void close_receiver() {
    std::deque<T> dropped;
    std::lock_guard lock(mutex);
    receiver_gone = true;
    dropped.swap(items);
  }

  // The waiting coroutine was cancelled.
  void forget_waiter() {
    Completion<std::optional<T>> dropped;
    std::lock_guard lock(mutex);
    dropped = std::move(waiter);
  }
};

// Shared by all copies of a sender; the last one to go closes the channel.
template <class T>
struct SenderLife {
  explicit SenderLife(std::shared_ptr<ChannelState<T>> s) : state(std::move(s)) {}
  SenderLife(const SenderLife&) = delete;
  SenderLife& operator=(const SenderLife&) = delete;
  ~SenderLife() { state->close_senders(); }
  std::shared_ptr<ChannelState<T>> state;
};

}  // namespace detail

template <class T>
class UiReceiver;

// The sending end of an unbounded channel whose consumer runs on the UI thread.
// Copies send into the same channel; safe from any thread.
template <class T>
class UiSender {
 public:
  // False when the receiver is gone (the item is dropped).
  bool send(T item) const { return life_->state->send(std::move(item)); }

 private:
  template <class U>
  friend std::pair<UiSender<U>, UiReceiver<U>> ui_channel(ForegroundExecutor ui);
  explicit UiSender(std::shared_ptr<detail::SenderLife<T>> life) : life_(std::move(life)) {}
  std::shared_ptr<detail::SenderLife<T>> life_;
};

// The receiving end. `co_await receiver.recv()` gives the next item in the order it
// was sent, or nullopt once every sender is gone and the queue is empty. One
// consumer at a time.
template <class T>
class UiReceiver {
 public:
  UiReceiver(UiReceiver&&) noexcept = default;
  UiReceiver& operator=(UiReceiver&&) noexcept = default;
  ~UiReceiver() {
    if (state_) state_->close_receiver();
  }

  // An asynchronous operation completing with std::optional<T>.
  class Recv {
   public:
    explicit Recv(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    template <boost::asio::completion_token_for<void(std::optional<T>)> Token>
    auto operator()(Token&& token) const {
      return boost::asio::async_initiate<Token, void(std::optional<T>)>(Initiation{state_}, token);
    }

   private:
    struct Initiation {
      std::shared_ptr<detail::ChannelState<T>> state;
      template <class Handler>
      void operator()(Handler&& handler) const {
        auto slot = boost::asio::get_associated_cancellation_slot(handler);
        Completion<std::optional<T>> completion(std::forward<Handler>(handler), state->fallback);
        std::optional<T> ready;
        bool ended = false;
        {
          std::lock_guard lock(state->mutex);
          if (!state->items.empty()) {
            ready = std::move(state->items.front());
            state->items.pop_front();
          } else if (state->senders_gone) {
            ended = true;
          } else {
            state->waiter = std::move(completion);
          }
        }
        if (ready || ended) {
          completion(std::move(ready));
          return;
        }
        if (slot.is_connected()) {
          slot.assign([weak = std::weak_ptr(state)](boost::asio::cancellation_type) {
            if (auto s = weak.lock()) s->forget_waiter();
          });
        }
      }
    };
    std::shared_ptr<detail::ChannelState<T>> state_;
  };

  Recv recv() const { return Recv(state_); }

  // The next queued item without waiting.
  std::optional<T> try_recv() {
    std::lock_guard lock(state_->mutex);
    if (state_->items.empty()) return std::nullopt;
    T item = std::move(state_->items.front());
    state_->items.pop_front();
    return item;
  }

 private:
  template <class U>
  friend std::pair<UiSender<U>, UiReceiver<U>> ui_channel(ForegroundExecutor ui);
  explicit UiReceiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::ChannelState<T>> state_;
};

// An unbounded multi-producer channel consumed on the UI thread (`ui` runs the
// consumer when it is not a coroutine with an executor of its own).
template <class T>
std::pair<UiSender<T>, UiReceiver<T>> ui_channel(ForegroundExecutor ui) {
  auto state = std::make_shared<detail::ChannelState<T>>(ui);
  // A consumer still waiting when the application goes must not keep its coroutine.
  ui.dispatcher().add_close_hook(state, [weak = std::weak_ptr(state)] {
    if (auto s = weak.lock()) s->forget_waiter();
  });
  auto life = std::make_shared<detail::SenderLife<T>>(state);
  return {UiSender<T>(std::move(life)), UiReceiver<T>(std::move(state))};
}

}  // namespace toolkit
