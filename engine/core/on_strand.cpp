#include "engine/core/on_strand.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_ide_engine::core::strand_detail {

boost::asio::awaitable<void> run_on_strand(const CoreStrand& strand, StrandWork work) {
  if (strand.running_in_this_thread()) {
    work.call(work.work);
    co_return;
  }
  co_await boost::asio::co_spawn(
      strand,
      [work]() -> boost::asio::awaitable<void> {
        work.call(work.work);
        co_return;
      },
      boost::asio::use_awaitable);
}

}  // namespace kestrov_ide_engine::core::strand_detail
