#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/strand.hpp>

namespace kestrov_ide_engine::core {

// The strand of the I/O runtime that the local core's client keeps all its mutable state on:
// the supervisor's slot, the thread book and the pending approvals are touched only there.
using CoreStrand = boost::asio::strand<boost::asio::any_io_executor>;

}  // namespace kestrov_ide_engine::core
