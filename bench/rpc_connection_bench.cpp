// The JSON-RPC connection: small messages parsed and dispatched per second on one connection
// (the line reader alone, and the whole path from a pipe to the owner's queue), and the round
// trip of a request through a child process (the scripted fake core).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/rpc/rpc_connection.h"
#include "engine/rpc/testing_child.h"
#include "kernel/async/io_runtime.h"
#include "kernel/async/task.h"

namespace {

namespace asio = boost::asio;
using kestrov_ide_engine::rpc::Incoming;
using kestrov_ide_engine::rpc::RpcConnection;
using kestrov_kernel::Json;

// A notification of the size the core sends while a turn streams text.
std::string small_notification(int i) {
  return R"({"method":"item/agentMessage/delta","params":{"threadId":"thr_8f2c","turnId":"turn_3",)"
         R"("itemId":"msg_)" +
         std::to_string(i) + R"(","delta":"the next few words "}})";
}

// A connection over two pipes whose far ends the benchmark holds: `peer_out` is what the
// connection reads, `peer_in` what it writes.
struct PipedConnection {
  explicit PipedConnection(kestrov_kernel::IoRuntime& runtime) {
    int to_peer[2];
    int from_peer[2];
    if (::pipe2(to_peer, O_CLOEXEC) != 0 || ::pipe2(from_peer, O_CLOEXEC) != 0) std::abort();
    peer_in = to_peer[0];
    peer_out = from_peer[1];
    auto opened = RpcConnection::create(
        runtime.executor(), asio::posix::stream_descriptor(runtime.executor(), to_peer[1]),
        asio::posix::stream_descriptor(runtime.executor(), from_peer[0]));
    connection = std::move(opened.connection);
    incoming = std::move(opened.incoming);
  }
  ~PipedConnection() {
    connection->close("done");
    ::close(peer_out);
    ::close(peer_in);
  }

  std::shared_ptr<RpcConnection> connection;
  kestrov_kernel::ChannelReceiver<Incoming> incoming;
  int peer_in = -1;
  int peer_out = -1;
};

// Parsing and dispatching one line at a time, without the pipe and the queue.
void BM_DispatchLine(benchmark::State& state) {
  kestrov_kernel::IoRuntime runtime(1, "bench-io");
  PipedConnection piped(runtime);
  std::vector<std::string> lines;
  for (int i = 0; i < 64; ++i) lines.push_back(small_notification(i));
  std::size_t next = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::string& line = lines[next++ % lines.size()];
    auto message = piped.connection->dispatch_line(line);
    benchmark::DoNotOptimize(message);
    bytes += static_cast<std::int64_t>(line.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DispatchLine);

// Lines written into the connection's pipe until the owner has taken every message from the
// queue: the reader task, the line splitter, the parser and the queue together.
void BM_ReadAndDispatch(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  kestrov_kernel::IoRuntime runtime(2, "bench-io");
  PipedConnection piped(runtime);
  std::string text;
  for (int i = 0; i < batch; ++i) text += small_notification(i) + "\n";
  std::atomic<std::int64_t> taken{0};
  kestrov_kernel::spawn(runtime.executor(), [&]() -> asio::awaitable<void> {
    for (;;) {
      std::vector<Incoming> burst = co_await piped.incoming.recv_all();
      if (burst.empty()) break;
      taken.fetch_add(static_cast<std::int64_t>(burst.size()), std::memory_order_release);
    }
  }).detach();
  std::int64_t expected = 0;
  for (auto _ : state) {
    expected += batch;
    for (std::size_t written = 0; written < text.size();) {
      ssize_t n = ::write(piped.peer_out, text.data() + written, text.size() - written);
      if (n <= 0) std::abort();
      written += static_cast<std::size_t>(n);
    }
    while (taken.load(std::memory_order_acquire) < expected) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadAndDispatch)->Arg(1000)->Arg(10000)->UseRealTime();

// One request at a time through the fake core (a Python program), answer included.
void BM_RoundTripThroughChild(benchmark::State& state) {
  const int in_flight = static_cast<int>(state.range(0));
  kestrov_kernel::IoRuntime runtime(2, "bench-io");
  kestrov_ide_engine::rpc::testing::FakeCore core(
      runtime.executor(), {R"({"serve": {"answers": {"ping": {"ok": true}}}})"});
  auto connection = core.connection;
  for (auto _ : state) {
    auto done = kestrov_kernel::block_on(runtime, [&]() -> asio::awaitable<bool> {
      auto executor = co_await asio::this_coro::executor;
      std::vector<kestrov_kernel::Task<RpcConnection::Outcome>> requests;
      for (int i = 0; i < in_flight; ++i) {
        requests.push_back(kestrov_kernel::spawn(
            executor, connection->request("ping", Json::object(), std::chrono::seconds(5))));
      }
      bool all = true;
      for (auto& request : requests) {
        auto outcome = co_await request.join();
        all = all && outcome && *outcome;
      }
      co_return all;
    });
    if (!done || !*done) state.SkipWithError("a request failed");
  }
  state.SetItemsProcessed(state.iterations() * in_flight);
}
BENCHMARK(BM_RoundTripThroughChild)->Arg(1)->Arg(32)->UseRealTime();

}  // namespace
