#pragma once

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/post.hpp>

#include <functional>
#include <utility>

namespace toolkit {

// A type-erased completion handler that runs on the handler's own executor (for a
// coroutine, the executor it runs on), falling back to the given one. Invoking it
// posts; it may be invoked from any thread, at most once.
template <class... Args>
class Completion {
 public:
  Completion() = default;

  template <class Handler, class Executor>
  Completion(Handler handler, const Executor& fallback) {
    auto executor = boost::asio::get_associated_executor(handler, fallback);
    post_ = [handler = std::move(handler), executor](Args... args) mutable {
      boost::asio::post(executor,
                        [handler = std::move(handler), ... args = std::move(args)]() mutable {
                          std::move(handler)(std::move(args)...);
                        });
    };
  }

  Completion(Completion&& other) noexcept : post_(std::exchange(other.post_, nullptr)) {}
  Completion& operator=(Completion&& other) noexcept {
    post_ = std::exchange(other.post_, nullptr);
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(post_); }

  void operator()(Args... args) {
    auto post = std::exchange(post_, nullptr);
    if (post) post(std::move(args)...);
  }

 private:
  std::move_only_function<void(Args...)> post_;
};

}  // namespace toolkit
