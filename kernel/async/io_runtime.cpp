#include "kernel/async/io_runtime.h"

#include "kernel/log.h"

#include <pthread.h>

#include <exception>

namespace kestrov_kernel {

IoRuntime::IoRuntime(std::size_t threads, std::string name)
    : name_(std::move(name)),
      context_(static_cast<int>(threads == 0 ? 1 : threads)),
      work_(context_.get_executor()) {
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run_thread(); });
}

IoRuntime::~IoRuntime() {
  stop();
}

void IoRuntime::stop() {
  work_.reset();
  context_.stop();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void IoRuntime::run_thread() {
  // Linux keeps at most 15 bytes of a thread name.
  ::pthread_setname_np(::pthread_self(), name_.substr(0, 15).c_str());
  for (;;) {
    try {
      context_.run();
      return;
    } catch (const std::exception& e) {
      log::error("kestrov_kernel::async", "a handler on the I/O runtime failed: {}", e.what());
    } catch (...) {
      log::error("kestrov_kernel::async", "a handler on the I/O runtime failed");
    }
  }
}

}  // namespace kestrov_kernel
