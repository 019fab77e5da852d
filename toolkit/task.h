#pragma once

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>

#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>

#include "toolkit/completion.h"
#include "toolkit/executor.h"

namespace toolkit {

namespace detail {

// Logs a task's escaped exception before it ends the program.
[[noreturn]] void task_failed(std::exception_ptr error);
// A program defect: logged, then the program ends.
[[noreturn]] void fatal(std::string_view what);

template <class R>
using TaskValue = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

template <class R>
struct CompletionFor {
  using type = Completion<R>;
  using signature = void(R);
};
template <>
struct CompletionFor<void> {
  using type = Completion<>;
  using signature = void();
};

template <class R>
struct TaskState : TaskCancel {
  explicit TaskState(std::shared_ptr<Dispatcher> d) : dispatcher(std::move(d)) {}

  std::shared_ptr<Dispatcher> dispatcher;
  std::mutex mutex;
  std::optional<TaskValue<R>> result;
  typename CompletionFor<R>::type waiter;

  void finish(TaskValue<R> value) {
    typename CompletionFor<R>::type waiting;
    {
      std::lock_guard lock(mutex);
      finished = true;
      if (waiter) {
        waiting = std::move(waiter);
      } else {
        result.emplace(std::move(value));
      }
    }
    if (waiting) deliver(waiting, std::move(value));
  }

  void wait(typename CompletionFor<R>::type completion) {
    std::optional<TaskValue<R>> ready;
    {
      std::lock_guard lock(mutex);
      if (!result) {
        waiter = std::move(completion);
        return;
      }
      ready = std::move(result);
      result.reset();
    }
    deliver(completion, std::move(*ready));
  }

  // The waiting coroutine was cancelled: forget it (it unwinds through its executor).
  void forget_waiter() {
    typename CompletionFor<R>::type dropped;
    std::lock_guard lock(mutex);
    dropped = std::move(waiter);
  }

  static void deliver(typename CompletionFor<R>::type& completion, TaskValue<R> value) {
    if constexpr (std::is_void_v<R>) {
      completion();
    } else {
      completion(std::move(value));
    }
  }
};

// Drops the waiter of a task whose work ends without a result (cancelled, or the
// application went away), so the waiting coroutine unwinds instead of leaking.
template <class R>
struct AbandonGuard {
  std::shared_ptr<TaskState<R>> state;
  AbandonGuard(std::shared_ptr<TaskState<R>> s) : state(std::move(s)) {}
  AbandonGuard(AbandonGuard&&) = default;
  ~AbandonGuard() {
    if (state && !state->finished.load()) state->forget_waiter();
  }
};

template <class R, class F>
boost::asio::awaitable<void> run_task(F make, std::shared_ptr<TaskState<R>> state) {
  AbandonGuard<R> guard(state);
  if constexpr (std::is_void_v<R>) {
    co_await make();
    state->finish(std::monostate{});
  } else {
    state->finish(co_await make());
  }
}

// The completion of a spawned coroutine. Its cancellation slot is the task's signal;
// having no executor of its own, Asio connects the signal straight to the
// coroutine (no hop through the task's executor, which drops work once cancelled).
template <class R>
struct TaskDone {
  std::shared_ptr<TaskState<R>> state;

  using cancellation_slot_type = boost::asio::cancellation_slot;
  cancellation_slot_type get_cancellation_slot() const noexcept { return state->signal.slot(); }

  void operator()(std::exception_ptr error) const {
    if (error && !state->cancelled.load()) task_failed(error);
  }
};

template <class A>
struct AwaitableValue;
template <class T, class E>
struct AwaitableValue<boost::asio::awaitable<T, E>> {
  using type = T;
};

}  // namespace detail

// A handle on work started by an executor. Dropping it cancels the work: a
// foreground task is dropped at its next suspension and never runs its
// continuation; a background job that has not started is skipped.
// `std::move(task).detach()` lets the work run to its end without a handle.
// A task is an asynchronous operation: `R r = co_await std::move(task);` (once; the
// handle stays with the caller, so leaving the scope still cancels).
template <class R>
class Task {
 public:
  using value_type = R;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<R>> state) : state_(std::move(state)) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      cancel();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Task() { cancel(); }

  void detach() && { state_.reset(); }
  bool is_finished() const { return state_ && state_->finished.load(); }
  bool is_empty() const { return !state_; }

  using Signature = typename detail::CompletionFor<R>::signature;

  template <boost::asio::completion_token_for<Signature> Token>
  auto operator()(Token&& token) const {
    return boost::asio::async_initiate<Token, Signature>(Join{state_}, token);
  }

 private:
  struct Join {
    std::shared_ptr<detail::TaskState<R>> state;
    template <class Handler>
    void operator()(Handler&& handler) const {
      if (!state) detail::fatal("an empty or detached task handle was awaited");
      auto slot = boost::asio::get_associated_cancellation_slot(handler);
      if (slot.is_connected()) {
        slot.assign([weak = std::weak_ptr(state)](boost::asio::cancellation_type) {
          if (auto s = weak.lock()) s->forget_waiter();
        });
      }
      state->wait(typename detail::CompletionFor<R>::type(std::forward<Handler>(handler),
                                                          ForegroundExecutor(state->dispatcher)));
    }
  };

  void cancel() {
    if (state_) state_->cancel();
    state_.reset();
  }

  std::shared_ptr<detail::TaskState<R>> state_;
};

template <class F>
auto ForegroundExecutor::spawn(F make) const {
  using R = typename detail::AwaitableValue<std::invoke_result_t<F&>>::type;
  auto state = std::make_shared<detail::TaskState<R>>(dispatcher_);
  ForegroundExecutor bound(dispatcher_, state);
  boost::asio::co_spawn(bound, detail::run_task<R>(std::move(make), state),
                        detail::TaskDone<R>{state});
  return Task<R>(std::move(state));
}

template <class F>
auto BackgroundExecutor::spawn(F job) const {
  using R = std::invoke_result_t<F&>;
  auto state = std::make_shared<detail::TaskState<R>>(ui_);
  submit([state, guard = detail::AbandonGuard<R>(state), job = std::move(job)]() mutable {
    if (state->cancelled.load()) return;
    if constexpr (std::is_void_v<R>) {
      job();
      state->finish(std::monostate{});
    } else {
      state->finish(job());
    }
  });
  return Task<R>(std::move(state));
}

template <class Handler>
void Timer::Initiation::operator()(Handler&& handler) const {
  auto slot = boost::asio::get_associated_cancellation_slot(handler);
  auto done = std::make_shared<Completion<boost::system::error_code>>(
      std::forward<Handler>(handler), ForegroundExecutor(dispatcher));
  // Only the timer entry owns the completion: the slot's handler lives as long as the
  // coroutine's cancellation state and must not keep the coroutine alive.
  std::weak_ptr<Completion<boost::system::error_code>> weak_done = done;
  auto id = dispatcher->add_timer(deadline, [done] { (*done)(boost::system::error_code()); });
  if (id == 0) return;  // the application is gone
  if (slot.is_connected()) {
    slot.assign([weak = std::weak_ptr(dispatcher), id, weak_done](boost::asio::cancellation_type) {
      auto dispatcher = weak.lock();
      auto completion = weak_done.lock();
      if (dispatcher && completion && dispatcher->cancel_timer(id)) {
        (*completion)(boost::asio::error::operation_aborted);
      }
    });
  }
}

}  // namespace toolkit
