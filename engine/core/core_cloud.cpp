#include "engine/core/core_cloud.h"

#include <exception>

#include "engine/cloud/agent_cloud.h"
#include "engine/core/core_log.h"
#include "kernel/async/task.h"

namespace kestrov_ide_engine::core {

using api::CoreStatus;
using kestrov_kernel::Json;
namespace log = kestrov_kernel::log;

namespace {

// The client with the core's settings; one with default settings when that cannot be built.
// Without any HTTP client the program cannot go on.
std::shared_ptr<cloud::HttpClient> make_http_client(const std::string& client_version) {
  try {
    return std::make_shared<cloud::HttpClient>(cloud::core_http_options(client_version));
  } catch (const std::exception& error) {
    log::warn(CORE_LOG_TARGET, "the cloud HTTP client could not be built: {}", error.what());
  }
  try {
    return std::make_shared<cloud::HttpClient>();
  } catch (const std::exception& error) {
    log::error(CORE_LOG_TARGET, "no HTTP client could be built: {}", error.what());
    std::terminate();
  }
}

// The whoami run of a probe; `forget` empties the credentials when the CLI is not signed in.
boost::asio::awaitable<records::WhoamiOutcome> whoami_forgetting(cli::CliCommand cli,
                                                                 std::function<void()> forget) {
  co_return co_await cli::probe_whoami(cli, forget);
}

}  // namespace

// The cloud queries run on an HTTP client with the client's version in its user agent; the CLI
// runs and the whoami probe go through this object.
CoreCloud::CoreCloud(boost::asio::any_io_executor io, const CoreOptions& options,
                     kestrov_kernel::WatchReceiver<api::CoreStatus> status)
    : io_(std::move(io)),
      options_(options),
      status_(std::move(status)),
      upload_limits_(records::AgentUploadLimits{}) {
  auto run_cli = [this](std::vector<std::string> args, std::chrono::milliseconds limit) {
    return run_core_cli(std::move(args), limit);
  };
  auto probe = [this] { return probe_account(); };
  cloud_ = std::make_shared<cloud::AgentCloud>(io_, make_http_client(options_.client_version),
                                               options_.client_version, std::move(run_cli),
                                               std::move(probe));
}

CoreCloud::~CoreCloud() = default;

CoreCloud::Result<cli::CliOutput> CoreCloud::run_core_cli(
    std::vector<std::string> args, std::chrono::steady_clock::duration limit) {
  CoreStatus current = status_.get();
  const auto* running = current.get_if<CoreStatus::Running>();
  if (!running) co_return std::unexpected(api::EngineError::message("the core is not running"));
  const cli::CliCommand cli{running->program, options_.extra_env};
  co_return co_await cli::run_cli_process(cli, std::move(args), limit);
}

CoreCloud::Result<records::CoreCredentials> CoreCloud::access_token() {
  return cloud_->access_token();
}

boost::asio::awaitable<std::optional<records::CoreCredentials>> CoreCloud::credentials() {
  return cloud_->credentials();
}

CoreCloud::Result<Json> CoreCloud::fetch_models() {
  return cloud_->fetch_models();
}

boost::asio::awaitable<records::WhoamiOutcome> CoreCloud::fetch_account() {
  return cloud_->fetch_account();
}

boost::asio::awaitable<records::WhoamiOutcome> CoreCloud::probe_account() {
  CoreStatus current = status_.get();
  const auto* running = current.get_if<CoreStatus::Running>();
  if (!running) co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
  std::weak_ptr<cloud::AgentCloud> weak = cloud_;
  auto forget = [weak] {
    if (auto cloud = weak.lock()) cloud->clear_credentials();
  };
  auto job = [cli = cli::CliCommand{running->program, options_.extra_env}, forget] {
    return whoami_forgetting(cli, forget);
  };
  auto task = kestrov_kernel::spawn(io_, std::move(job));
  auto outcome = co_await task.join();
  if (!outcome) co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
  co_return std::move(*outcome);
}

boost::asio::awaitable<std::optional<records::AgentUploadLimits>> CoreCloud::fetch_upload_limits() {
  auto limits = co_await cloud_->fetch_upload_limits();
  if (limits) upload_limits_.send(*limits);
  co_return limits;
}

boost::asio::awaitable<std::optional<std::string>> CoreCloud::generate_session_title(
    std::vector<std::string> messages, std::optional<std::string> model) {
  return cloud_->generate_session_title(std::move(messages), std::move(model));
}

std::optional<records::CoreCredentials> CoreCloud::token_cache() const {
  return cloud_->credential_cache().get();
}

void CoreCloud::clear_auth_slot() {
  cloud_->clear_credentials();
}

}  // namespace kestrov_ide_engine::core
