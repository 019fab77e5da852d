#pragma once

#include "engine/binary/async_child.h"
#include "engine/rpc/rpc_connection.h"

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <string_view>

// Ending a running core: on request (its input closed, a short grace, then a kill) and after
// a failed start.
namespace kestrov_ide_engine::core {

inline constexpr std::string_view CORE_STOPPING = "the core is stopping";

struct CoreStopTimes {
  using Duration = std::chrono::steady_clock::duration;
  // The client's stop wait; the grace after the input closes is the smaller of it and
  // `grace_cap`.
  Duration stop_wait = std::chrono::seconds(2);
  Duration grace_cap = std::chrono::milliseconds(400);
  // How long the exit is awaited after the kill.
  Duration kill_wait = std::chrono::milliseconds(500);

  Duration grace() const { return std::min(stop_wait, grace_cap); }
};

// Closes the connection with "the core is stopping" (waiting requests fail, the writer closes
// the core's input), waits the grace for the exit, then logs a warning, kills the core and
// waits `kill_wait` more. Whatever the waits give, the stop is complete.
boost::asio::awaitable<void> stop_core_process(const CoreStopTimes& times,
                                               rpc::RpcConnection& connection,
                                               binary::AsyncChild& child);

// Kills a core that failed its start, unless it has been reaped, and waits at most `wait` for
// its exit.
boost::asio::awaitable<void> kill_core_process(
    binary::AsyncChild& child, std::chrono::steady_clock::duration wait = std::chrono::seconds(2));

}  // namespace kestrov_ide_engine::core
