#include "engine/cli/cli_run.h"

#include "engine/binary/async_child.h"
#include "engine/binary/core_env.h"
#include "engine/binary/utf8_lossy.h"
#include "engine/cli/cli_error.h"
#include "kernel/async/race.h"
#include "kernel/json_text.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <vector>

namespace kestrov_ide_engine::cli {

namespace asio = boost::asio;
using Descriptor = asio::posix::stream_descriptor;

namespace {

constexpr std::string_view TIMED_OUT = "the command did not finish in time";

struct FinishedRun {
  binary::ExitStatus status;
  std::string stdout_bytes;
  std::string stderr_bytes;
};

// Reads a pipe to its end.
asio::awaitable<std::expected<std::string, std::error_code>> read_to_end(Descriptor& pipe) {
  std::string text;
  std::vector<char> buffer(16384);
  for (;;) {
    auto [ec, n] =
        co_await pipe.async_read_some(asio::buffer(buffer), asio::as_tuple(asio::use_awaitable));
    text.append(buffer.data(), n);
    if (ec == asio::error::eof) co_return text;
    if (ec) co_return std::unexpected(std::error_code(ec));
  }
}

// Starts the CLI and waits for its exit and both outputs.
asio::awaitable<std::expected<FinishedRun, api::EngineError>> run_cli(
    const CliCommand& cli, std::vector<std::string> args,
    std::chrono::steady_clock::duration limit) {
  binary::ChildCommand command;
  command.program = cli.core_path;
  binary::apply_core_environment(command, co_await binary::cli_environment(), cli.extra_env);
  command.args = std::move(args);
  command.stdin_mode = binary::Stdio::Null;
  command.stdout_mode = binary::Stdio::Pipe;
  command.stderr_mode = binary::Stdio::Pipe;

  auto executor = co_await asio::this_coro::executor;
  auto child = binary::AsyncChild::spawn(executor, command);
  if (!child) co_return std::unexpected(api::EngineError::message(child.error().message()));
  asio::steady_timer timer(executor, limit);
  Descriptor out = *child->take_stdout();
  Descriptor err = *child->take_stderr();
  auto first = co_await kestrov_kernel::either(
      kestrov_kernel::both(kestrov_kernel::both(read_to_end(out), read_to_end(err)), child->wait()),
      timer.async_wait(asio::as_tuple(asio::use_awaitable)));
  if (first.index() == 1) {
    child->kill();  // the rest of the reaping happens when `child` goes
    co_return std::unexpected(api::EngineError::message(std::string(TIMED_OUT)));
  }
  auto& [outputs, exit] = std::get<0>(first);
  auto& [stdout_bytes, stderr_bytes] = outputs;
  if (!exit) co_return std::unexpected(api::EngineError::message(exit.error().message()));
  if (!stdout_bytes)
    co_return std::unexpected(api::EngineError::message(stdout_bytes.error().message()));
  if (!stderr_bytes)
    co_return std::unexpected(api::EngineError::message(stderr_bytes.error().message()));
  co_return FinishedRun{*exit, std::move(*stdout_bytes), std::move(*stderr_bytes)};
}

}  // namespace

asio::awaitable<std::expected<CliOutput, api::EngineError>> run_cli_process(
    const CliCommand& cli, std::vector<std::string> args,
    std::chrono::steady_clock::duration limit) {
  auto run = co_await run_cli(cli, std::move(args), limit);
  if (!run) co_return std::unexpected(std::move(run.error()));
  co_return CliOutput{run->status.code_or_minus_one(), binary::utf8_lossy(run->stdout_bytes),
                      binary::utf8_lossy(run->stderr_bytes)};
}

asio::awaitable<records::WhoamiOutcome> probe_whoami(
    const CliCommand& cli, const std::function<void()>& forget_credentials,
    std::chrono::steady_clock::duration limit) {
  // Built before the await: g++ 12 cannot keep a braced list alive across one.
  std::vector<std::string> args{"whoami", "--json"};
  auto run = co_await run_cli(cli, std::move(args), limit);
  if (!run) co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
  if (run->status == binary::ExitStatus::exited(0)) {
    auto answer = kestrov_kernel::Json::parse(run->stdout_bytes, nullptr, false);
    if (answer.is_discarded())
      co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
    co_return records::WhoamiOutcome{
        records::WhoamiOutcome::SignedIn{records::parse_account_summary(answer)}};
  }
  if (classify_auth_error(binary::utf8_lossy(run->stderr_bytes)) ||
      classify_auth_error(binary::utf8_lossy(run->stdout_bytes))) {
    if (forget_credentials) forget_credentials();
    co_return records::WhoamiOutcome{records::WhoamiOutcome::SignedOut{}};
  }
  co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
}

}  // namespace kestrov_ide_engine::cli
