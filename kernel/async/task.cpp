#include "kernel/async/task.h"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>

namespace kestrov_kernel::async_detail {

void start_task(boost::asio::any_io_executor executor, boost::asio::awaitable<void> coroutine,
                boost::asio::cancellation_slot slot, std::shared_ptr<void> keep_alive) {
  boost::asio::co_spawn(
      executor, std::move(coroutine),
      boost::asio::bind_cancellation_slot(slot, [keep_alive](std::exception_ptr) {}));
}

}  // namespace kestrov_kernel::async_detail
