#pragma once

// Kept out of the parts' headers: only the files that hop to the strand pay for co_spawn.

#include <type_traits>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/core/core_strand.h"

namespace kestrov_ide_engine::core {

// Runs `work` on the strand and hands its value to the awaiting coroutine, which then goes on
// on its own executor; at once when the caller already runs on the strand. `work` is called
// while the caller waits, so it may capture the caller's locals by reference (and should: a
// temporary that owns memory is not safe across an await under g++ 12).
template <class Work>
boost::asio::awaitable<std::invoke_result_t<Work&>> on_strand(const CoreStrand& strand, Work work) {
  using T = std::invoke_result_t<Work&>;
  if (strand.running_in_this_thread()) co_return work();
  co_return co_await boost::asio::co_spawn(
      strand, [&work]() -> boost::asio::awaitable<T> { co_return work(); },
      boost::asio::use_awaitable);
}

}  // namespace kestrov_ide_engine::core
