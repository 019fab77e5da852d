#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "toolkit/async/clock.h"

namespace boost::asio {
class execution_context;
}  // namespace boost::asio

namespace toolkit {

using Runnable = std::move_only_function<void()>;

// The UI thread's run queue and timers. Posting and adding timers are safe from any
// thread; posting wakes the event loop. Running happens on the UI thread only.
// It owns the Asio execution context of the foreground executor.
class Dispatcher {
 public:
  using TimerId = std::uint64_t;

  explicit Dispatcher(std::shared_ptr<const Clock> clock);
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  const Clock& clock() const { return *clock_; }
  Instant now() const { return clock_->now(); }

  // Called after each post, from the posting thread (the platform wakes its loop).
  void set_waker(std::function<void()> waker);

  // Queues `runnable` to run on the UI thread. Once the dispatcher is closed the
  // runnable is destroyed at once and false is returned.
  bool post(Runnable runnable);

  // Runs `runnable` at `deadline` on the clock (timers with equal deadlines run in
  // the order they were added).
  TimerId add_timer(Instant deadline, Runnable runnable);
  // Removes a timer that has not fired; false when it already fired or was removed.
  bool cancel_timer(TimerId id);
  std::optional<Instant> next_deadline() const;

  // UI thread: runs what was posted so far, then the timers that are due.
  // Returns whether anything ran.
  bool run_ready();
  bool has_posted() const;

  // Blocks until something is posted or the real clock reaches `deadline`.
  void wait_for_post(std::chrono::steady_clock::time_point deadline);
  // The event loop's sleep: until something is posted, a timer is added, the earliest
  // timer comes due (for a clock that moves with real time) or the real clock reaches
  // `limit`. The caller then runs what is ready and waits again.
  void wait_for_work(std::chrono::steady_clock::time_point limit);

  // Refuses further posts and destroys what is queued (the application is going).
  void close();
  bool closed() const;

  // The foreground executor's execution context: Asio's services for work on the UI thread
  // (strands, the kernel's waits) live there and are shut down when the dispatcher closes.
  boost::asio::execution_context& execution_context();

 private:
  class Context;

  using TimerKey = std::pair<Instant, TimerId>;

  std::shared_ptr<const Clock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Runnable> queue_;
  std::map<TimerKey, Runnable> timers_;
  std::unordered_map<TimerId, Instant> timer_deadlines_;
  TimerId next_timer_ = 1;
  // Grows with every post and added timer: a sleeping loop wakes to look again.
  std::uint64_t changes_ = 0;
  bool closed_ = false;
  std::function<void()> waker_;
  std::unique_ptr<Context> context_;
};

}  // namespace toolkit
