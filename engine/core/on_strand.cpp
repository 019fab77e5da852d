#include "engine/core/on_strand.h"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_ide_engine::core::strand_detail {

boost::asio::awaitable<void> run_on_strand(const CoreStrand& strand, StrandWork work) {
  if (strand.running_in_this_thread()) {
    work.call(work.work);
    co_return;
  }
  // The work is one call that cannot be cut short, so the caller's cancellation is not
  // passed on: passing it posts an emit to the strand that can run after the work ended and
  // the signal was freed.
  co_await boost::asio::co_spawn(
      strand,
      [work]() -> boost::asio::awaitable<void> {
        work.call(work.work);
        co_return;
      },
      boost::asio::bind_cancellation_slot(boost::asio::cancellation_slot(),
                                          boost::asio::use_awaitable));
}

}  // namespace kestrov_ide_engine::core::strand_detail
