#include "kernel/async/io_runtime.h"

#include "kernel/log.h"

#include <pthread.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <exception>

namespace kestrov_kernel {

struct IoRuntime::Context {
  explicit Context(int threads) : context(threads), work(context.get_executor()) {}

  boost::asio::io_context context;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
};

IoRuntime::IoRuntime(std::size_t threads, std::string name)
    : name_(std::move(name)),
      context_(std::make_unique<Context>(static_cast<int>(threads == 0 ? 1 : threads))) {
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run_thread(); });
}

IoRuntime::~IoRuntime() {
  stop();
}

boost::asio::any_io_executor IoRuntime::executor() {
  return context_->context.get_executor();
}

boost::asio::io_context& IoRuntime::context() {
  return context_->context;
}

bool IoRuntime::running_in_this_thread() const {
  return context_->work.get_executor().running_in_this_thread();
}

void IoRuntime::stop() {
  context_->work.reset();
  context_->context.stop();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void IoRuntime::run_thread() {
  // Linux keeps at most 15 bytes of a thread name.
  ::pthread_setname_np(::pthread_self(), name_.substr(0, 15).c_str());
  for (;;) {
    try {
      context_->context.run();
      return;
    } catch (const std::exception& e) {
      log::error("kestrov_kernel::async", "a handler on the I/O runtime failed: {}", e.what());
    } catch (...) {
      log::error("kestrov_kernel::async", "a handler on the I/O runtime failed");
    }
  }
}

}  // namespace kestrov_kernel
