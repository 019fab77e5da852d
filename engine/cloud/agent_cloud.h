#pragma once

#include "engine/api/engine_error.h"
#include "engine/cli/cli_run.h"
#include "engine/cloud/agent_requests.h"
#include "engine/cloud/credential_cache.h"
#include "engine/cloud/http_client.h"
#include "engine/records/account_summary.h"
#include "engine/records/upload_limits.h"
#include "kernel/json_fwd.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The core client's cloud queries: credentials borrowed from the agent CLI, the model
// catalogue, the signed-in account, the team's upload limits and session titles.
namespace kestrov_ide_engine::cloud {

// Runs the agent CLI with the arguments under the time limit while the core runs; fails
// ("the core is not running", a start failure, the time limit) without an output.
using CliRunner =
    std::function<boost::asio::awaitable<std::expected<cli::CliOutput, api::EngineError>>(
        std::vector<std::string> args, std::chrono::milliseconds limit)>;

// Asks the CLI's whoami who is signed in, while the core runs (Inconclusive otherwise).
using AccountProbe = std::function<boost::asio::awaitable<records::WhoamiOutcome>()>;

struct CloudTimeLimits {
  std::chrono::milliseconds cli{20'000};
  std::chrono::milliseconds models{10'000};
  std::chrono::milliseconds account{10'000};
  std::chrono::milliseconds team_config{8'000};
  std::chrono::milliseconds title{12'000};
};

// "KESTROV Ruderuz/{version} (linux; x86_64)".
std::string cloud_user_agent(std::string_view client_version);

// The HTTP client settings of the core client: 6 s to connect, 12 s per request, the user
// agent above and the proxy chosen per request.
HttpClientOptions core_http_options(std::string_view client_version);

// Each HTTP job runs as a task of its own on the I/O runtime (`io`), whatever executor the
// caller awaits from; a job whose task fails counts as a job without an answer.
class AgentCloud {
 public:
  AgentCloud(boost::asio::any_io_executor io, std::shared_ptr<HttpClient> http,
             std::string client_version, CliRunner run_cli, AccountProbe probe_account,
             CloudTimeLimits limits = {});

  // The cached credentials, else those of the CLI's "token --json" (then cached).
  boost::asio::awaitable<std::expected<records::CoreCredentials, api::EngineError>> access_token();
  // access_token without its error.
  boost::asio::awaitable<std::optional<records::CoreCredentials>> credentials();
  // Forgets the credentials: the service refused them or the sign-in changed.
  void clear_credentials() { cache_->clear(); }
  CredentialCache& credential_cache() { return *cache_; }

  // The model catalogue from the service, else from the CLI's "models --json".
  boost::asio::awaitable<std::expected<kestrov_kernel::Json, api::EngineError>> fetch_models();
  // The account from the service; the whoami probe when the service cannot tell, read as
  // signed out unless signed in when the token was refused or the CLI is not signed in.
  boost::asio::awaitable<records::WhoamiOutcome> fetch_account();
  boost::asio::awaitable<std::optional<records::AgentUploadLimits>> fetch_upload_limits();
  // A title for a session with these messages; none when there are no messages, no
  // credentials or no usable answer.
  boost::asio::awaitable<std::optional<std::string>> generate_session_title(
      std::vector<std::string> messages, std::optional<std::string> model);

 private:
  boost::asio::any_io_executor io_;
  std::shared_ptr<HttpClient> http_;
  std::string client_version_;
  CliRunner run_cli_;
  AccountProbe probe_account_;
  CloudTimeLimits limits_;
  // Shared with the HTTP jobs, which may still run after a cancelled caller and this object
  // are gone.
  std::shared_ptr<CredentialCache> cache_ = std::make_shared<CredentialCache>();
};

}  // namespace kestrov_ide_engine::cloud
