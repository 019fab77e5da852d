#pragma once

#include "engine/cloud/credential_cache.h"
#include "engine/cloud/http_client.h"
#include "engine/records/upload_limits.h"
#include "kernel/json_text.h"

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The agent endpoints of the cloud service, reached with the CLI's access token. Every job
// empties the credential cache when the service refuses the token (401 or 403).
namespace kestrov_ide_engine::cloud {

// How an agent endpoint answered a query.
struct AgentAnswer {
  enum class Kind {
    Value,        // 2xx with a JSON body
    Refused,      // 401 or 403: the token is no longer good
    Unavailable,  // no connection, The time limit, Another status, Or a body that is not JSON
  };
  Kind kind = Kind::Unavailable;
  // With `value`: the body's member "data" when present, else the whole body.
  kestrov_kernel::Json value;
};

// The model catalogue: the answer's value, none otherwise.
boost::asio::awaitable<std::optional<kestrov_kernel::Json>> get_agent_models(
    HttpClient& http, std::string url, std::string token, CredentialCache& cache,
    std::chrono::milliseconds time_limit);

// The signed-in account as the service describes it (asked without caches in between).
boost::asio::awaitable<AgentAnswer> get_agent_account(HttpClient& http, std::string url,
                                                      std::string token, CredentialCache& cache,
                                                      std::chrono::milliseconds time_limit);

// The team's attachment limits, read from the whole body; none when not answered.
boost::asio::awaitable<std::optional<records::AgentUploadLimits>> get_team_upload_limits(
    HttpClient& http, std::string url, std::string token, CredentialCache& cache,
    std::chrono::milliseconds time_limit);

// The title of a session from its messages: the title endpoint first, and a chat completion
// only when the service has no title endpoint (404 or 405). None on every failure.
boost::asio::awaitable<std::optional<std::string>> request_session_title(
    HttpClient& http, std::string title_url, std::string completion_url, std::string token,
    std::vector<std::string> messages, std::optional<std::string> model, CredentialCache& cache,
    std::chrono::milliseconds time_limit);

// The request bodies of the two title requests.
std::string title_request_body(const std::vector<std::string>& messages,
                               const std::optional<std::string>& model);
std::string completion_request_body(const std::vector<std::string>& messages,
                                    const std::optional<std::string>& model);

}  // namespace kestrov_ide_engine::cloud
