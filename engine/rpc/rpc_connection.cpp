#include "engine/rpc/rpc_connection.h"

#include "engine/rpc/log_excerpt.h"
#include "kernel/log.h"

#include <boost/asio/steady_timer.hpp>

namespace kestrov_ide_engine::rpc {

namespace asio = boost::asio;
namespace log = kestrov_kernel::log;
using kestrov_kernel::Json;

namespace {

// Whole milliseconds of a duration, saturating at the largest u64.
std::uint64_t whole_millis(RpcConnection::Duration d) {
  if (d <= RpcConnection::Duration::zero()) return 0;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  return static_cast<std::uint64_t>(ms);
}

}  // namespace

RpcConnection::RpcConnection(Key, asio::any_io_executor executor, RpcConnectionOptions options,
                             kestrov_kernel::ChannelSender<std::string> outgoing)
    : executor_(std::move(executor)), options_(options), writer_(std::move(outgoing)) {}

RpcConnection::~RpcConnection() = default;

std::optional<std::string> RpcConnection::close_reason() const {
  std::lock_guard lock(close_mutex_);
  return close_reason_;
}

std::size_t RpcConnection::pending_count() const {
  std::lock_guard lock(pending_mutex_);
  return pending_.size();
}

std::expected<void, RpcError> RpcConnection::send(Json message) {
  {
    std::lock_guard lock(close_mutex_);
    if (close_reason_) return std::unexpected(RpcError::closed(*close_reason_));
  }
  if (options_.add_jsonrpc && message.is_object()) message["jsonrpc"] = "2.0";
  // Invalid UTF-8 in a text becomes U+FFFD: the line on the wire is always valid JSON.
  std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (log::enabled(TRAFFIC_LOG_TARGET, log::Level::Trace)) {
    log::trace(TRAFFIC_LOG_TARGET, "→ {}", log_excerpt(text));
  }
  std::lock_guard lock(writer_mutex_);
  if (!writer_ || !writer_->send(std::move(text))) {
    // A close that came in since the check above took the writer: its reason is the answer.
    if (auto reason = close_reason()) return std::unexpected(RpcError::closed(*reason));
    return std::unexpected(RpcError::closed(std::string(INPUT_CLOSED)));
  }
  return {};
}

asio::awaitable<RpcConnection::Outcome> RpcConnection::request(std::string method, Json params,
                                                               std::optional<Duration> timeout) {
  // The caller may drop the connection as soon as the request is pending; it stays alive until
  // the request is sent, and only the waiter is used after that.
  std::shared_ptr<RpcConnection> self = shared_from_this();
  const std::int64_t id = next_id_.fetch_add(1);
  auto [reply, waiter] = kestrov_kernel::make_oneshot<Outcome>();
  if (auto reason = close_reason()) co_return std::unexpected(RpcError::closed(*reason));
  {
    std::lock_guard lock(pending_mutex_);
    pending_.emplace(id, PendingRequest{method, std::move(reply)});
  }
  Json message = Json::object();
  message["id"] = id;
  message["method"] = method;
  if (!params.is_null()) message["params"] = std::move(params);
  if (auto sent = send(std::move(message)); !sent) {
    std::lock_guard lock(pending_mutex_);
    pending_.erase(id);
    co_return std::unexpected(std::move(sent.error()));
  }
  if (timeout) start_timer(id, std::move(method), *timeout);
  // Letting go of the connection here may end it, which drops this request's entry.
  self.reset();
  auto outcome = co_await waiter.wait();
  if (!outcome) co_return std::unexpected(RpcError::closed(std::string(REQUEST_DROPPED)));
  co_return std::move(*outcome);
}

void RpcConnection::start_timer(std::int64_t id, std::string method, Duration timeout) {
  auto timer = std::make_shared<asio::steady_timer>(executor_, timeout);
  timer->async_wait([timer, weak = weak_from_this(), id, method = std::move(method),
                     millis = whole_millis(timeout)](boost::system::error_code) mutable {
    std::shared_ptr<RpcConnection> connection = weak.lock();
    if (!connection) return;
    std::optional<PendingRequest> entry;
    {
      std::lock_guard lock(connection->pending_mutex_);
      auto it = connection->pending_.find(id);
      if (it == connection->pending_.end()) return;
      entry.emplace(std::move(it->second));
      connection->pending_.erase(it);
    }
    entry->reply.send(std::unexpected(RpcError::timeout(std::move(method), millis)));
  });
}

std::expected<void, RpcError> RpcConnection::notify(std::string_view method,
                                                    std::optional<Json> params) {
  Json message = Json::object();
  message["method"] = method;
  if (params) message["params"] = std::move(*params);
  return send(std::move(message));
}

std::expected<void, RpcError> RpcConnection::respond(const RequestId& id, Json result) {
  Json message = Json::object();
  message["id"] = id.to_json();
  message["result"] = std::move(result);
  return send(std::move(message));
}

std::expected<void, RpcError> RpcConnection::respond_error(const RequestId& id, std::int64_t code,
                                                           std::string_view text) {
  Json error = Json::object();
  error["code"] = code;
  error["message"] = text;
  Json message = Json::object();
  message["id"] = id.to_json();
  message["error"] = std::move(error);
  return send(std::move(message));
}

void RpcConnection::close(std::string_view reason) {
  {
    std::lock_guard lock(close_mutex_);
    if (close_reason_) return;
    close_reason_.emplace(reason);
  }
  {
    // The writer drains what is queued, then finds the queue ended and closes the input.
    std::lock_guard lock(writer_mutex_);
    writer_.reset();
  }
  std::unordered_map<std::int64_t, PendingRequest> taken;
  {
    std::lock_guard lock(pending_mutex_);
    taken.swap(pending_);
  }
  for (auto& [id, entry] : taken) {
    entry.reply.send(std::unexpected(RpcError::closed(std::string(reason))));
  }
}

}  // namespace kestrov_ide_engine::rpc
