#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/query.hpp>
#include <boost/asio/require.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

namespace kestrov_kernel::async_detail {

// The executor a task's coroutine runs on: the task's own strand, carrying the task's cancel
// flag. The kernel's waits read the flag, so they see a cancellation the moment it is asked for
// rather than when its signal has made its way through the strand's queue.
template <class Inner>
class TaskExecutorOf {
 public:
  TaskExecutorOf(Inner inner, std::shared_ptr<const std::atomic<bool>> cancel) noexcept
      : inner_(std::move(inner)), cancel_(std::move(cancel)) {}

  template <class Function>
  void execute(Function&& f) const {
    inner_.execute(std::forward<Function>(f));
  }

  template <class Property>
  auto query(const Property& p) const
      -> decltype(boost::asio::query(std::declval<const Inner&>(), p)) {
    return boost::asio::query(inner_, p);
  }

  template <class Property>
  auto require(const Property& p) const -> TaskExecutorOf<
      std::decay_t<decltype(boost::asio::require(std::declval<const Inner&>(), p))>> {
    return {boost::asio::require(inner_, p), cancel_};
  }

  template <class Property>
  auto prefer(const Property& p) const -> TaskExecutorOf<
      std::decay_t<decltype(boost::asio::prefer(std::declval<const Inner&>(), p))>> {
    return {boost::asio::prefer(inner_, p), cancel_};
  }

  bool running_in_this_thread() const noexcept { return inner_.running_in_this_thread(); }

  // Set once the task's handle asked it to stop; lives as long as this executor.
  const std::atomic<bool>& cancel_flag() const noexcept { return *cancel_; }

  friend bool operator==(const TaskExecutorOf& a, const TaskExecutorOf& b) noexcept {
    return a.inner_ == b.inner_ && a.cancel_ == b.cancel_;
  }
  friend bool operator!=(const TaskExecutorOf& a, const TaskExecutorOf& b) noexcept {
    return !(a == b);
  }

 private:
  Inner inner_;
  std::shared_ptr<const std::atomic<bool>> cancel_;
};

using TaskExecutor = TaskExecutorOf<boost::asio::strand<boost::asio::any_io_executor>>;

}  // namespace kestrov_kernel::async_detail
