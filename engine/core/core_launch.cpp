#include <boost/asio/as_tuple.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/binary/async_child.h"
#include "engine/binary/blocking_pool.h"
#include "engine/binary/core_env.h"
#include "engine/binary/core_executable.h"
#include "engine/binary/proxy_env.h"
#include "engine/core/core_client.h"
#include "engine/core/core_exit.h"
#include "engine/core/core_log.h"
#include "engine/core/core_stderr.h"
#include "engine/core/core_stop.h"
#include "engine/core/random_race.h"
#include "engine/protocol/initialize_records.h"
#include "kernel/async/race.h"
#include "kernel/async/task.h"

namespace kestrov_ide_engine::core {

using api::CoreFailureKind;
using api::CoreStatus;
using kestrov_kernel::Json;
namespace log = kestrov_kernel::log;
namespace asio = boost::asio;

namespace {

using binary::ExitResult;

// Gives the standard-error reader a moment to store the core's last words.
asio::awaitable<CoreRunOutcome> finish_core_exit(ExitResult exit,
                                                 kestrov_kernel::Task<void>& stderr_reader,
                                                 const std::shared_ptr<StderrTail>& tail) {
  asio::steady_timer timer(co_await asio::this_coro::executor);
  timer.expires_after(std::chrono::milliseconds(500));
  co_await kestrov_kernel::either(stderr_reader.join(),
                                  timer.async_wait(asio::as_tuple(asio::use_awaitable)));
  co_return CoreRunOutcome{CoreRunOutcome::Exited{core_exit_text(exit, tail->lines())}};
}

}  // namespace

asio::awaitable<CoreRunOutcome> spawn_core_process(std::shared_ptr<CoreClient> client,
                                                   kestrov_kernel::WatchReceiver<bool> stop,
                                                   std::uint32_t restarts) {
  const CoreOptions& options = client->options();
  CoreSupervisor& supervisor = client->supervisor();
  // The child, its pipes and the connection run on the I/O runtime itself; this coroutine, which
  // fills the client's state, stays on the client's strand.
  auto executor = client->executor();

  // The blocking work captures by reference only: the client owns the options for longer
  // than the run.
  if (options.clean_orphans) {
    co_await binary::run_blocking([&options] {
      options.clean_orphans();
      return true;
    });
  }

  const std::string configured = options.core_path.value_or(std::string());
  auto located = co_await binary::run_blocking(
      [&configured] { return binary::locate_core_executable(configured); });
  if (!located)
    co_return CoreRunOutcome{
        CoreRunOutcome::Failed{located.error().message, CoreFailureKind::Spawn}};
  if (!*located) {
    co_return CoreRunOutcome{
        CoreRunOutcome::Failed{located->error().text(), CoreFailureKind::Binary}};
  }
  std::filesystem::path program = (*located)->path;

  binary::EnvMap base;
  if (options.base_env) {
    auto copied = co_await binary::run_blocking([&options] { return options.base_env(); });
    if (copied) base = std::move(*copied);
  }

  binary::ChildCommand command;
  command.program = program;
  command.args = {"app-server", "--listen", "stdio://"};
  binary::apply_core_environment(command, base, options.extra_env);
  command.stdin_mode = binary::Stdio::Pipe;
  command.stdout_mode = binary::Stdio::Pipe;
  command.stderr_mode = binary::Stdio::Pipe;
  log::info(CORE_LOG_TARGET, "starting core: {} {}", program.string(),
            fmt::join(command.args, " "));

  auto spawned = binary::AsyncChild::spawn(executor, command);
  if (!spawned) {
    co_return CoreRunOutcome{CoreRunOutcome::Failed{
        fmt::format("could not start {}: {}", program.string(), spawned.error().message()),
        CoreFailureKind::Spawn}};
  }
  binary::AsyncChild& child = *spawned;
  auto child_input = child.take_stdin();
  auto child_output = child.take_stdout();
  auto child_errors = child.take_stderr();
  if (!child_input || !child_output || !child_errors) {
    co_await kill_core_process(child);
    co_return CoreRunOutcome{
        CoreRunOutcome::Failed{"the core's pipes are missing", CoreFailureKind::Spawn}};
  }

  const CoreStopTimes stop_times{options.stop_wait, options.stop_grace_cap, options.kill_wait};
  auto tail = std::make_shared<StderrTail>();
  auto stderr_reader =
      kestrov_kernel::spawn(executor, read_core_stderr(std::move(*child_errors), tail));

  auto opened =
      rpc::RpcConnection::create(executor, std::move(*child_input), std::move(*child_output));
  auto connection = opened.connection;
  auto& incoming = opened.incoming;

  // The handshake races the child's exit and a stop.
  const protocol::ClientInfo client_info{options.client_name, options.client_title,
                                         options.client_version};
  const protocol::InitializeParams initialize_params{client_info, {}};
  auto initialize =
      connection->request("initialize", initialize_params.to_json(), options.initialize_timeout);
  auto handshake =
      co_await race_from_random_start(std::move(initialize), child.wait(), wait_for_stop(stop));
  if (handshake.chosen == 1) {
    connection->close("the core exited");
    co_return co_await finish_core_exit(handshake.value<1>(), stderr_reader, tail);
  }
  if (handshake.chosen == 2) {
    co_await stop_core_process(stop_times, *connection, child);
    co_return CoreRunOutcome{CoreRunOutcome::Stopped{}};
  }
  auto& answer = handshake.value<0>();
  std::expected<CoreStatus::Running, rpc::RpcError> running =
      std::unexpected(rpc::RpcError::closed(""));
  if (!answer) {
    running = std::unexpected(answer.error());
  } else if (auto read = protocol::InitializeResponse::deserialize(std::move(*answer))) {
    running = CoreStatus::Running{.user_agent = std::move(read->user_agent),
                                  .vidiz_home = std::move(read->vidiz_home),
                                  .platform_os = std::move(read->platform_os)};
  } else {
    running = std::unexpected(rpc::RpcError::bad_answer("initialize", read.error().text));
  }
  if (!running) {
    if (const auto* remote = running.error().get<rpc::RpcError::Remote>()) {
      connection->close("refused");
      co_await kill_core_process(child);
      co_return CoreRunOutcome{CoreRunOutcome::Failed{remote->message, CoreFailureKind::Handshake}};
    }
    connection->close("no handshake");
    co_await kill_core_process(child);
    co_return CoreRunOutcome{
        CoreRunOutcome::Exited{fmt::format("initialize failed: {}", running.error().text())}};
  }

  (void)connection->notify("initialized");
  std::uint64_t generation = supervisor.install(connection);
  running->program = program;
  running->generation = generation;
  running->pid = static_cast<std::uint32_t>(child.pid());
  running->restarts = restarts;
  log::info(CORE_LOG_TARGET, "core ready: pid {}, {}", child.pid(), running->user_agent);
  supervisor.clear_restart_request();
  supervisor.set_status(CoreStatus(*running));

  for (;;) {
    // Every message one read of the pipe brought is taken at once: one race per burst.
    auto next =
        co_await race_from_random_start(incoming.recv_all(), child.wait(), wait_for_stop(stop));
    auto hand_on = [&](std::vector<rpc::Incoming>& burst) {
      for (rpc::Incoming& message : burst) {
        client->handle_core_request(generation, connection, std::move(message));
      }
    };
    if (auto& received = std::get<0>(next.completed); next.chosen != 0 && received) {
      // Taken from the queue in the same moment as the exit or the stop: still handed on.
      hand_on(*received);
    }
    if (next.chosen == 0) {
      auto& burst = next.value<0>();
      if (!burst.empty()) {
        hand_on(burst);
        continue;
      }
      // The core's output ended: give it time to exit by itself.
      auto exit = co_await child.wait_for(options.output_end_exit_wait);
      if (!exit) {
        child.kill();
        exit = co_await child.wait();
      }
      co_return co_await finish_core_exit(*exit, stderr_reader, tail);
    }
    if (next.chosen == 1) {
      for (;;) {
        auto queued = incoming.try_recv();
        if (!queued) break;
        client->handle_core_request(generation, connection, std::move(*queued));
      }
      connection->close("the core exited");
      co_return co_await finish_core_exit(next.value<1>(), stderr_reader, tail);
    }
    co_await stop_core_process(stop_times, *connection, child);
    co_return CoreRunOutcome{CoreRunOutcome::Stopped{}};
  }
}

}  // namespace kestrov_ide_engine::core
