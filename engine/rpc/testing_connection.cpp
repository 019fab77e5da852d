#include "engine/rpc/testing_connection.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace kestrov_ide_engine::rpc::testing {

using kestrov_kernel::Json;

boost::asio::awaitable<Incoming> next_incoming(FakeCore& core) {
  std::optional<Incoming> message = co_await core.incoming.recv();
  if (!message) throw std::runtime_error("the incoming queue ended");
  co_return std::move(*message);
}

boost::asio::awaitable<Json> notification_params(FakeCore& core, std::string_view method) {
  for (;;) {
    Incoming message = co_await next_incoming(core);
    if (message.notification() && message.method() == method) co_return message.params();
  }
}

boost::asio::awaitable<std::string> echoed_line(FakeCore& core) {
  Json params = co_await notification_params(core, "fake/received");
  co_return params.at("line").get<std::string>();
}

Json json(std::string_view text) {
  return Json::parse(text);
}

std::string outcome_text(const RpcConnection::Outcome& outcome) {
  return outcome ? "ok" : outcome.error().text();
}

}  // namespace kestrov_ide_engine::rpc::testing
