#pragma once

#include "engine/rpc/incoming.h"
#include "engine/rpc/request_id.h"
#include "engine/rpc/rpc_error.h"
#include "engine/rpc/wire_error.h"
#include "kernel/async/channel.h"
#include "kernel/async/oneshot.h"
#include "kernel/json_text.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace kestrov_ide_engine::rpc {

// Log targets: the traffic ("→ {}", "← {}") at trace level, and the protocol warnings.
inline constexpr std::string_view TRAFFIC_LOG_TARGET = "kestrov_ide::rpc";
inline constexpr std::string_view PROTOCOL_LOG_TARGET = "kestrov_ide_engine::rpc";

// Close reasons the connection gives itself.
inline constexpr std::string_view OUTPUT_ENDED = "the core's output ended";
inline constexpr std::string_view INPUT_CLOSED = "the core's input is closed";
inline constexpr std::string_view REQUEST_DROPPED = "the request was dropped";

struct RpcConnectionOptions {
  // Every outgoing object ends with "jsonrpc": "2.0" (the Roverar agent wants it, the core not).
  bool add_jsonrpc = false;
  // A longer output line closes the connection: a peer that never writes a line feed must not
  // make the reader hold its output without bound.
  std::size_t max_line_bytes = std::size_t{64} << 20;
};

// The client end of a JSON-RPC link to a child process: one compact JSON object per line over
// a pair of stream descriptors (the child's input and output). A writer task feeds the input,
// a reader task reads the output, completes our requests with their answers and queues the
// peer's requests and notifications for the owner. The reader and the time limits hold the
// connection only weakly; it lives as long as its owners.
class RpcConnection : public std::enable_shared_from_this<RpcConnection> {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using Outcome = std::expected<kestrov_kernel::Json, RpcError>;

  struct Opened {
    std::shared_ptr<RpcConnection> connection;
    // Ends once the reader has stopped and every queued message has been taken.
    kestrov_kernel::ChannelReceiver<Incoming> incoming;
  };

  // Starts the writer and reader tasks; time limits run on `executor`. The descriptors should
  // belong to the same runtime. The first call makes this process ignore SIGPIPE, so that a
  // write to a child that has gone fails instead of ending the program; whoever starts child
  // processes must give them the default disposition back (POSIX_SPAWN_SETSIGDEF).
  static Opened create(boost::asio::any_io_executor executor,
                       boost::asio::posix::stream_descriptor child_input,
                       boost::asio::posix::stream_descriptor child_output,
                       RpcConnectionOptions options = {});

  // Only create() makes connections; the key keeps the constructor out of other hands.
  class Key {
    friend class RpcConnection;
    Key() = default;
  };
  RpcConnection(Key, boost::asio::any_io_executor executor, RpcConnectionOptions options,
                kestrov_kernel::ChannelSender<std::string> outgoing);
  RpcConnection(const RpcConnection&) = delete;
  RpcConnection& operator=(const RpcConnection&) = delete;
  ~RpcConnection();

  // Sends a request and waits for its answer: the peer's `result`, or the error. Without a
  // time limit it waits until the answer or the close. Null params are left out.
  boost::asio::awaitable<Outcome> request(std::string method, kestrov_kernel::Json params,
                                          std::optional<Duration> timeout = std::nullopt);

  // A request whose answer `decode(const Json&) -> std::expected<T, WireError>` turns into a
  // record; a failure to read it is BadAnswer with the reader's message.
  template <class Decode>
  auto call(std::string method, kestrov_kernel::Json params, std::optional<Duration> timeout,
            Decode decode)
      -> boost::asio::awaitable<std::expected<
          typename std::invoke_result_t<Decode&, const kestrov_kernel::Json&>::value_type,
          RpcError>>;

  // A notification; params are left out when none are given (a given null is written).
  std::expected<void, RpcError> notify(std::string_view method,
                                       std::optional<kestrov_kernel::Json> params = std::nullopt);
  // Answers a request of the peer with a result, or with an error object.
  std::expected<void, RpcError> respond(const RequestId& id, kestrov_kernel::Json result);
  std::expected<void, RpcError> respond_error(const RequestId& id, std::int64_t code,
                                              std::string_view message);
  // Prints one message compactly and queues it for the writer; never waits for the peer.
  std::expected<void, RpcError> send(kestrov_kernel::Json message);

  // Ends the connection: the first reason stays, the writer finishes what is queued and then
  // closes the child's input, and every waiting request fails with Closed. The reader goes on
  // until the child's output ends, so the peer's messages still reach the queue.
  void close(std::string_view reason);

  // The reason of the first close, or none while open.
  std::optional<std::string> close_reason() const;

  // Reads one output line: completes the request it answers, or returns the peer's request or
  // notification. Called by the reader, in line order.
  std::optional<Incoming> dispatch_line(std::string_view line);

  // Requests that wait for an answer.
  std::size_t pending_count() const;

 private:
  struct PendingRequest {
    std::string method;
    kestrov_kernel::OneshotSender<Outcome> reply;
  };

  void start_timer(std::int64_t id, std::string method, Duration timeout);
  void complete_answer(std::int64_t id, kestrov_kernel::Json& message);

  boost::asio::any_io_executor executor_;
  const RpcConnectionOptions options_;
  std::atomic<std::int64_t> next_id_{1};

  // Three independent locks; none is held while taking another, nor across a wait.
  mutable std::mutex pending_mutex_;
  std::unordered_map<std::int64_t, PendingRequest> pending_;
  std::mutex writer_mutex_;
  std::optional<kestrov_kernel::ChannelSender<std::string>> writer_;
  mutable std::mutex close_mutex_;
  std::optional<std::string> close_reason_;
};

template <class Decode>
auto RpcConnection::call(std::string method, kestrov_kernel::Json params,
                         std::optional<Duration> timeout, Decode decode)
    -> boost::asio::awaitable<std::expected<
        typename std::invoke_result_t<Decode&, const kestrov_kernel::Json&>::value_type,
        RpcError>> {
  Outcome answer = co_await request(method, std::move(params), timeout);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  auto record = decode(static_cast<const kestrov_kernel::Json&>(*answer));
  if (!record)
    co_return std::unexpected(RpcError::bad_answer(method, std::move(record.error().message)));
  co_return std::move(*record);
}

}  // namespace kestrov_ide_engine::rpc
