#pragma once

#include "engine/api/engine_error.h"
#include "engine/binary/proxy_env.h"
#include "engine/records/account_summary.h"

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One-shot runs of the KESTROV CLI (`whoami --json`, `token --json`, `models --json`): the
// process side of each run, on the I/O runtime.
namespace kestrov_ide_engine::cli {

// The usual limit of a one-shot run.
inline constexpr std::chrono::seconds CLI_TIME_LIMIT{20};

// What a finished run printed and how it ended. A non-zero code is not a failure of the run.
struct CliOutput {
  // The exit code, or -1 when a signal ended the process.
  std::int32_t code = 0;
  // Both streams as UTF-8 text, invalid bytes replaced with U+FFFD.
  std::string stdout_text;
  std::string stderr_text;
  bool operator==(const CliOutput&) const = default;
};

// How to start the CLI: its executable and the variables added after KESTROV_CLIENT (an
// account's KESTROV_HOME).
struct CliCommand {
  std::filesystem::path core_path;
  binary::EnvPairs extra_env;
};

// Runs the CLI with `args`, standard input from the null device, and collects both outputs
// while waiting for its exit, all within `limit` counted from the start. Past the limit the
// process is killed and the run fails with "the command did not finish in time"; a start or
// wait error fails with the system's text.
boost::asio::awaitable<std::expected<CliOutput, api::EngineError>> run_cli_process(
    const CliCommand& cli, std::vector<std::string> args,
    std::chrono::steady_clock::duration limit);

// Asks `kestrov whoami --json` who is signed in. Exit 0 with a JSON answer: SignedIn. Another
// exit whose error output (else standard output) reads as an authentication failure:
// `forget_credentials` is called and the answer is SignedOut. Anything else: Inconclusive.
boost::asio::awaitable<records::WhoamiOutcome> probe_whoami(
    const CliCommand& cli, const std::function<void()>& forget_credentials,
    std::chrono::steady_clock::duration limit = CLI_TIME_LIMIT);

}  // namespace kestrov_ide_engine::cli
