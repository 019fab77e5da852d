#include "engine/rpc/rpc_connection.h"

#include "engine/rpc/line_splitter.h"
#include "engine/rpc/log_excerpt.h"
#include "kernel/async/task.h"
#include "kernel/log.h"
#include "kernel/text.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <csignal>
#include <limits>
#include <vector>

namespace kestrov_ide_engine::rpc {

namespace asio = boost::asio;
namespace log = kestrov_kernel::log;
using kestrov_kernel::Json;

namespace {

constexpr std::size_t READ_CHUNK_BYTES = 64 * 1024;
// A burst of queued messages goes out in one write of at most about this size.
constexpr std::size_t WRITE_BATCH_BYTES = 256 * 1024;
constexpr std::int64_t INTERNAL_ERROR = -32603;

void warn_not_a_message(std::string_view line) {
  if (log::enabled(PROTOCOL_LOG_TARGET, log::Level::Warn)) {
    log::warn(PROTOCOL_LOG_TARGET, "core protocol: not a JSON-RPC message: {}", log_excerpt(line));
  }
}

// Whole milliseconds of a duration, saturating at the largest u64.
std::uint64_t whole_millis(RpcConnection::Duration d) {
  if (d <= RpcConnection::Duration::zero()) return 0;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  return static_cast<std::uint64_t>(ms);
}

// Feeds the child's input: each queued text and a line feed. A failed write ends the task;
// the child's input closes with it, which tells the child that nothing more will come.
asio::awaitable<void> write_loop(asio::posix::stream_descriptor input,
                                 kestrov_kernel::ChannelReceiver<std::string> outgoing) {
  std::string batch;
  for (;;) {
    std::optional<std::string> next = co_await outgoing.recv();
    if (!next) break;
    batch = std::move(*next);
    batch.push_back('\n');
    while (batch.size() < WRITE_BATCH_BYTES) {
      auto more = outgoing.try_recv();
      if (!more) break;
      batch.append(*more);
      batch.push_back('\n');
    }
    auto [ec, written] =
        co_await asio::async_write(input, asio::buffer(batch), asio::as_tuple(asio::use_awaitable));
    (void)written;
    if (ec) break;
  }
  boost::system::error_code ignored;
  input.close(ignored);
}

// Reads the child's output line by line until it ends or fails; closing the output descriptor
// at the end means a child that goes on writing gets a broken pipe instead of filling memory.
asio::awaitable<void> read_loop(asio::posix::stream_descriptor output,
                                std::weak_ptr<RpcConnection> weak,
                                kestrov_kernel::ChannelSender<Incoming> incoming,
                                std::size_t max_line_bytes) {
  LineSplitter splitter(max_line_bytes);
  std::vector<char> buffer(READ_CHUNK_BYTES);
  // The messages of one read go to the owner together once the read is dispatched: an owner
  // that keeps up is then woken once per read rather than once per message.
  std::vector<Incoming> batch;
  auto on_line = [&weak, &batch](std::string_view line) {
    std::shared_ptr<RpcConnection> connection = weak.lock();
    if (!connection) return false;
    if (std::optional<Incoming> message = connection->dispatch_line(line)) {
      batch.push_back(std::move(*message));
    }
    return true;
  };
  auto hand_over = [&batch, &incoming] { incoming.send_all(batch); };
  auto fail = [&weak](std::string_view why) {
    if (auto connection = weak.lock()) {
      connection->close(fmt::format("reading the core's output failed: {}", why));
    }
  };
  for (;;) {
    auto [ec, n] =
        co_await output.async_read_some(asio::buffer(buffer), asio::as_tuple(asio::use_awaitable));
    if (ec == asio::error::eof) {
      LineSplitter::Result last = splitter.finish(on_line);
      hand_over();
      if (!last) {
        fail(last.error().message);
      } else if (*last) {
        if (auto connection = weak.lock()) connection->close(OUTPUT_ENDED);
      }
      break;
    }
    if (ec) {
      if (ec != asio::error::operation_aborted) fail(ec.message());
      break;
    }
    LineSplitter::Result fed = splitter.feed(std::string_view(buffer.data(), n), on_line);
    hand_over();
    if (!fed) {
      fail(fed.error().message);
      break;
    }
    if (!*fed) break;
  }
  boost::system::error_code ignored;
  output.close(ignored);
}

}  // namespace

RpcConnection::RpcConnection(Key, asio::any_io_executor executor, RpcConnectionOptions options,
                             kestrov_kernel::ChannelSender<std::string> outgoing)
    : executor_(std::move(executor)), options_(options), writer_(std::move(outgoing)) {}

RpcConnection::~RpcConnection() = default;

namespace {

// A write to a child that has closed its input must fail with EPIPE, not end this process.
// Children get the default disposition back when they are started.
void ignore_broken_pipe_signal() {
  static std::once_flag once;
  std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

}  // namespace

RpcConnection::Opened RpcConnection::create(asio::any_io_executor executor,
                                            asio::posix::stream_descriptor child_input,
                                            asio::posix::stream_descriptor child_output,
                                            RpcConnectionOptions options) {
  ignore_broken_pipe_signal();
  auto [out_tx, out_rx] = kestrov_kernel::make_channel<std::string>();
  auto [in_tx, in_rx] = kestrov_kernel::make_channel<Incoming>();
  auto connection = std::make_shared<RpcConnection>(Key(), executor, options, std::move(out_tx));
  kestrov_kernel::spawn(executor, write_loop(std::move(child_input), std::move(out_rx))).detach();
  kestrov_kernel::spawn(executor, read_loop(std::move(child_output), connection, std::move(in_tx),
                                            options.max_line_bytes))
      .detach();
  return Opened{std::move(connection), std::move(in_rx)};
}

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
