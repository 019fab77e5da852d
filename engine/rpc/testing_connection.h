#pragma once

// The fixture and helpers of the connection's tests, which talk to the scripted fake core.

#include "engine/rpc/rpc_connection.h"
#include "engine/rpc/testing_child.h"
#include "kernel/async/testing_async.h"
#include "kernel/json_text.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <string>
#include <string_view>

namespace kestrov_ide_engine::rpc::testing {

class RpcConnectionTest : public kestrov_kernel::RuntimeTest {
 protected:
  boost::asio::any_io_executor executor() { return runtime_.executor(); }
};

// The next message the peer started, or a failure when the queue ended.
boost::asio::awaitable<Incoming> next_incoming(FakeCore& core);

// The params of the next notification whose method is `method`; others are skipped.
boost::asio::awaitable<kestrov_kernel::Json> notification_params(FakeCore& core,
                                                                 std::string_view method);

// The exact line the fake core received for one of its `echo` steps.
boost::asio::awaitable<std::string> echoed_line(FakeCore& core);

kestrov_kernel::Json json(std::string_view text);

// The text of a failed outcome, or "ok".
std::string outcome_text(const RpcConnection::Outcome& outcome);

}  // namespace kestrov_ide_engine::rpc::testing
