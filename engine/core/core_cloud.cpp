#include <exception>

#include "engine/cloud/agent_cloud.h"
#include "engine/core/core_client.h"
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

std::unique_ptr<cloud::AgentCloud> CoreClient::make_agent_cloud() {
  auto run_cli = [this](std::vector<std::string> args, std::chrono::milliseconds limit) {
    return run_core_cli(std::move(args), limit);
  };
  auto probe = [this] { return probe_account(); };
  return std::make_unique<cloud::AgentCloud>(executor_, make_http_client(options_.client_version),
                                             options_.client_version, std::move(run_cli),
                                             std::move(probe));
}

CoreClient::Result<records::CoreCredentials> CoreClient::access_token() {
  return cloud_->access_token();
}

boost::asio::awaitable<std::optional<records::CoreCredentials>> CoreClient::credentials() {
  return cloud_->credentials();
}

CoreClient::Result<Json> CoreClient::fetch_models() {
  return cloud_->fetch_models();
}

boost::asio::awaitable<records::WhoamiOutcome> CoreClient::fetch_account() {
  return cloud_->fetch_account();
}

boost::asio::awaitable<records::WhoamiOutcome> CoreClient::probe_account() {
  CoreStatus current = status();
  const auto* running = current.get_if<CoreStatus::Running>();
  if (!running) co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
  std::weak_ptr<CoreClient> weak = weak_from_this();
  auto forget = [weak] {
    if (auto client = weak.lock()) client->clear_auth_slot();
  };
  auto job = [cli = cli::CliCommand{running->program, options_.extra_env}, forget] {
    return whoami_forgetting(cli, forget);
  };
  auto task = kestrov_kernel::spawn(executor_, std::move(job));
  auto outcome = co_await task.join();
  if (!outcome) co_return records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}};
  co_return std::move(*outcome);
}

boost::asio::awaitable<std::optional<records::AgentUploadLimits>>
CoreClient::fetch_upload_limits() {
  auto limits = co_await cloud_->fetch_upload_limits();
  if (limits) {
    std::lock_guard lock(upload_limits_mutex_);
    upload_limits_ = *limits;
  }
  co_return limits;
}

records::AgentUploadLimits CoreClient::upload_limits() const {
  std::lock_guard lock(upload_limits_mutex_);
  return upload_limits_;
}

boost::asio::awaitable<std::optional<std::string>> CoreClient::generate_session_title(
    std::vector<std::string> messages, std::optional<std::string> model) {
  return cloud_->generate_session_title(std::move(messages), std::move(model));
}

std::optional<records::CoreCredentials> CoreClient::token_cache() const {
  return cloud_->credential_cache().get();
}

void CoreClient::clear_auth_slot() {
  cloud_->clear_credentials();
}

}  // namespace kestrov_ide_engine::core
