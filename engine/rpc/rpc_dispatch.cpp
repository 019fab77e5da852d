#include "engine/rpc/rpc_connection.h"

#include "engine/rpc/log_excerpt.h"
#include "kernel/log.h"
#include "kernel/text.h"

#include <limits>
#include <string>
#include <string_view>
#include <utility>

// Reading the peer's lines: answers complete the requests that wait for them, requests and
// notifications go to the owner. Plain JSON work, kept apart from the stream coroutines.

namespace kestrov_ide_engine::rpc {

namespace log = kestrov_kernel::log;
using kestrov_kernel::Json;

namespace {

constexpr std::int64_t INTERNAL_ERROR = -32603;

void warn_not_a_message(std::string_view line) {
  if (log::enabled(PROTOCOL_LOG_TARGET, log::Level::Warn)) {
    log::warn(PROTOCOL_LOG_TARGET, "core protocol: not a JSON-RPC message: {}", log_excerpt(line));
  }
}

}  // namespace

std::optional<Incoming> RpcConnection::dispatch_line(std::string_view line) {
  if (kestrov_kernel::trim_unicode(line).empty()) return std::nullopt;
  if (log::enabled(TRAFFIC_LOG_TARGET, log::Level::Trace)) {
    log::trace(TRAFFIC_LOG_TARGET, "← {}", log_excerpt(line));
  }
  Json message = Json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (!message.is_object()) {
    warn_not_a_message(line);
    return std::nullopt;
  }
  std::optional<RequestId> id;
  if (auto it = message.find("id"); it != message.end()) {
    if (auto read = RequestId::from_json(*it)) id = std::move(*read);
  }
  if (auto it = message.find("method"); it != message.end() && it->is_string()) {
    std::string method = std::move(it->get_ref<std::string&>());
    Json params;
    if (auto p = message.find("params"); p != message.end()) params = std::move(*p);
    if (id)
      return Incoming{Incoming::Request{std::move(method), std::move(*id), std::move(params)}};
    return Incoming{Incoming::Notification{std::move(method), std::move(params)}};
  }
  const bool answer =
      id && id->is_number() && (message.contains("result") || message.contains("error"));
  if (!answer) {
    warn_not_a_message(line);
    return std::nullopt;
  }
  complete_answer(std::get<std::int64_t>(id->value()), message);
  return std::nullopt;
}

void RpcConnection::complete_answer(std::int64_t id, Json& message) {
  std::optional<PendingRequest> entry;
  {
    std::lock_guard lock(pending_mutex_);
    auto it = pending_.find(id);
    if (it != pending_.end()) {
      entry.emplace(std::move(it->second));
      pending_.erase(it);
    }
  }
  if (!entry) {
    log::warn(PROTOCOL_LOG_TARGET, "core protocol: answer for unknown or expired request {}", id);
    return;
  }
  auto error = message.find("error");
  if (error == message.end() || error->is_null()) {
    auto result = message.find("result");
    entry->reply.send(result == message.end() ? Json() : std::move(*result));
    return;
  }
  RpcError::Remote remote{std::move(entry->method), INTERNAL_ERROR, "unknown error", std::nullopt};
  if (error->is_object()) {
    if (auto code = error->find("code"); code != error->end() && code->is_number_integer()) {
      if (!code->is_number_unsigned()) {
        remote.code = code->get<std::int64_t>();
      } else if (code->get<std::uint64_t>() <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        remote.code = static_cast<std::int64_t>(code->get<std::uint64_t>());
      }
    }
    if (auto text = error->find("message"); text != error->end() && text->is_string()) {
      remote.message = std::move(text->get_ref<std::string&>());
    }
    if (auto data = error->find("data"); data != error->end()) remote.data = std::move(*data);
  }
  entry->reply.send(std::unexpected(RpcError{std::move(remote)}));
}

}  // namespace kestrov_ide_engine::rpc
