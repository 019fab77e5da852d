#pragma once

#include <memory>
#include <optional>

#include <boost/asio/awaitable.hpp>

namespace kestrov_ide_engine::core {

// An asynchronous lock of one permit: one holder at a time; the permit comes back when its
// guard goes away. Waiters queue on the I/O runtime without holding a thread.
// The bodies live in thread_lock.cpp: the wait is a coroutine, and instantiating it in every
// unit that includes the core client cost each of them more than a second.
class ThreadLock {
  struct State;

 public:
  class Guard {
   public:
    Guard() = default;
    Guard(Guard&&) noexcept = default;
    Guard& operator=(Guard&& other) noexcept;
    ~Guard();
    explicit operator bool() const { return static_cast<bool>(state_); }

   private:
    friend class ThreadLock;
    explicit Guard(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void release();
    std::shared_ptr<State> state_;
  };

  ThreadLock();

  // The permit when it is free, none when someone holds it.
  std::optional<Guard> try_lock() const;

  // Waits for the permit.
  boost::asio::awaitable<Guard> lock() const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace kestrov_ide_engine::core
