#pragma once

#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include "engine/api/core_status.h"
#include "engine/api/engine_error.h"
#include "engine/cli/cli_run.h"
#include "engine/core/core_options.h"
#include "engine/records/account_summary.h"
#include "engine/records/token_answer.h"
#include "engine/records/upload_limits.h"
#include "kernel/async/watch.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::cloud {
class AgentCloud;
}

namespace kestrov_ide_engine::core {

// The cloud queries made with the credentials the running core's CLI holds, and what they
// keep: the credential cache (the client's token cache) and the team's upload limits. Holds no
// state of the client's strand: the cache locks itself and the limits are a watch, so every
// member is safe to call from any thread.
class CoreCloud {
 public:
  template <class T>
  using Result = boost::asio::awaitable<std::expected<T, api::EngineError>>;

  // `options` outlives the object; `status` tells whether (and which program) the core runs.
  CoreCloud(boost::asio::any_io_executor io, const CoreOptions& options,
            kestrov_kernel::WatchReceiver<api::CoreStatus> status);
  ~CoreCloud();

  // A one-shot run of the running core's program; fails when no core runs. A non-zero exit is
  // for the caller to judge.
  Result<cli::CliOutput> run_core_cli(std::vector<std::string> args,
                                      std::chrono::steady_clock::duration limit);

  // The cached credentials, else those of the CLI's "token --json" (then cached).
  Result<records::CoreCredentials> access_token();
  // access_token without its error.
  boost::asio::awaitable<std::optional<records::CoreCredentials>> credentials();
  // The model catalogue from the service, else from the CLI's "models --json".
  Result<kestrov_kernel::Json> fetch_models();
  // The signed-in account from the service, else from the CLI's whoami.
  boost::asio::awaitable<records::WhoamiOutcome> fetch_account();
  // The CLI's whoami while the core runs (Inconclusive otherwise); a sign-in failure there also
  // forgets the credentials.
  boost::asio::awaitable<records::WhoamiOutcome> probe_account();
  // The team's limits from the service; when they come they replace the client's limits.
  boost::asio::awaitable<std::optional<records::AgentUploadLimits>> fetch_upload_limits();
  records::AgentUploadLimits upload_limits() const { return upload_limits_.get(); }
  // A title for a session with these messages; none when nothing usable came back.
  boost::asio::awaitable<std::optional<std::string>> generate_session_title(
      std::vector<std::string> messages, std::optional<std::string> model);
  // The credentials in use, if any; forgotten by clear_auth_slot.
  std::optional<records::CoreCredentials> token_cache() const;
  // Forgets the credentials: the sign-in changed, so the next query asks the CLI again.
  void clear_auth_slot();

 private:
  const boost::asio::any_io_executor io_;
  const CoreOptions& options_;
  const kestrov_kernel::WatchReceiver<api::CoreStatus> status_;
  kestrov_kernel::Watch<records::AgentUploadLimits> upload_limits_;
  // Shared with the whoami probe, which may end after a cancelled caller.
  std::shared_ptr<cloud::AgentCloud> cloud_;
};

}  // namespace kestrov_ide_engine::core
