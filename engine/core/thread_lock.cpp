#include "engine/core/thread_lock.h"

#include <mutex>
#include <utility>

#include "kernel/async/waiters.h"

namespace kestrov_ide_engine::core {

struct ThreadLock::State final : kestrov_kernel::async_detail::Waitable {
  bool held = false;
};

ThreadLock::Guard& ThreadLock::Guard::operator=(Guard&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::move(other.state_);
  }
  return *this;
}

ThreadLock::Guard::~Guard() {
  release();
}

void ThreadLock::Guard::release() {
  if (!state_) return;
  std::shared_ptr<State> state = std::move(state_);
  kestrov_kernel::async_detail::WakeList woken;
  std::lock_guard lock(state->mutex_);
  state->held = false;
  woken = state->take_waiters();
}

ThreadLock::ThreadLock() : state_(std::make_shared<State>()) {}

std::optional<ThreadLock::Guard> ThreadLock::try_lock() const {
  std::lock_guard lock(state_->mutex_);
  if (state_->held) return std::nullopt;
  state_->held = true;
  return Guard(state_);
}

// Not a coroutine itself, so no temporary lives across the wait.
boost::asio::awaitable<ThreadLock::Guard> ThreadLock::lock() const {
  auto state = state_;
  return kestrov_kernel::async_detail::wait_until<Guard>(state, [state]() -> std::optional<Guard> {
    if (state->held) return std::nullopt;
    state->held = true;
    return Guard(state);
  });
}

}  // namespace kestrov_ide_engine::core
