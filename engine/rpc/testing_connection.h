#pragma once

// The fixture and helpers of the connection's tests, which talk to the scripted fake core.

#include "engine/rpc/rpc_connection.h"
#include "engine/rpc/testing_child.h"
#include "kernel/async/testing_async.h"
#include "kernel/json_text.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kestrov_ide_engine::rpc::testing {

class RpcConnectionTest : public kestrov_kernel::RuntimeTest {
 protected:
  boost::asio::any_io_executor executor() { return runtime_.executor(); }
};

// The next message the peer started, or a failure when the queue ended.
inline boost::asio::awaitable<Incoming> next_incoming(FakeCore& core) {
  std::optional<Incoming> message = co_await core.incoming.recv();
  if (!message) throw std::runtime_error("the incoming queue ended");
  co_return std::move(*message);
}

// The params of the next notification whose method is `method`; others are skipped.
inline boost::asio::awaitable<kestrov_kernel::Json> notification_params(FakeCore& core,
                                                                        std::string_view method) {
  for (;;) {
    Incoming message = co_await next_incoming(core);
    if (message.notification() && message.method() == method) co_return message.params();
  }
}

// The exact line the fake core received for one of its `echo` steps.
inline boost::asio::awaitable<std::string> echoed_line(FakeCore& core) {
  kestrov_kernel::Json params = co_await notification_params(core, "fake/received");
  co_return params.at("line").get<std::string>();
}

inline kestrov_kernel::Json json(std::string_view text) {
  return kestrov_kernel::Json::parse(text);
}

// The text of a failed outcome, or "ok".
inline std::string outcome_text(const RpcConnection::Outcome& outcome) {
  return outcome ? "ok" : outcome.error().text();
}

}  // namespace kestrov_ide_engine::rpc::testing
