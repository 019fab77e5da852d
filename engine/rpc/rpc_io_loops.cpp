#include "engine/rpc/line_splitter.h"
#include "engine/rpc/rpc_connection.h"
#include "kernel/async/task.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <fmt/format.h>

#include <csignal>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrov_ide_engine::rpc {

// Starting a connection: the two tasks that move its lines, one feeding the child's input and
// one reading its output. All of the connection's stream coroutines are compiled here.

namespace asio = boost::asio;

namespace {

constexpr std::size_t READ_CHUNK_BYTES = 64 * 1024;
// A burst of queued messages goes out in one write of at most about this size.
constexpr std::size_t WRITE_BATCH_BYTES = 256 * 1024;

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

}  // namespace kestrov_ide_engine::rpc
