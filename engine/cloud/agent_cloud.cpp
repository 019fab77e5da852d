#include "engine/cloud/agent_cloud.h"

#include "engine/cli/cli_error.h"
#include "kernel/async/task.h"
#include "kernel/text.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::cloud {

namespace {

using api::EngineError;
using kestrov_kernel::Json;

// The JSON reader's complaint about `text`: "{description} at line {} column {}".
std::string json_error_text(std::string_view text, const nlohmann::json::parse_error& error) {
  std::string description = error.what();
  // "[json.exception.parse_error.101] parse error at line 1, column 2: <description>"
  if (auto colon = description.find(": "); colon != std::string::npos) {
    description.erase(0, colon + 2);
  }
  std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("{} at line {} column {}", description, line, column);
}

// Runs `job` as a task on the I/O runtime; none when the task gives no value.
template <class Job, class T = typename std::invoke_result_t<Job&>::value_type>
boost::asio::awaitable<std::optional<T>> on_runtime(boost::asio::any_io_executor io, Job job) {
  auto task = kestrov_kernel::spawn(io, std::move(job));
  auto result = co_await task.join();
  if (!result) co_return std::nullopt;
  co_return std::move(*result);
}

bool is_blank(std::string_view text) {
  return kestrov_kernel::trim_unicode(text).empty();
}

}  // namespace

std::string cloud_user_agent(std::string_view client_version) {
  return fmt::format("KESTROV Ruderuz/{} ({}; {})", client_version, "linux", "x86_64");
}

HttpClientOptions core_http_options(std::string_view client_version) {
  HttpClientOptions options;
  options.connect_time_limit = std::chrono::seconds(6);
  options.request_time_limit = std::chrono::seconds(12);
  options.user_agent = cloud_user_agent(client_version);
  options.choose_proxy = select_proxy;
  return options;
}

AgentCloud::AgentCloud(boost::asio::any_io_executor io, std::shared_ptr<HttpClient> http,
                       std::string client_version, CliRunner run_cli, AccountProbe probe_account,
                       CloudTimeLimits limits)
    : io_(std::move(io)),
      http_(std::move(http)),
      client_version_(std::move(client_version)),
      run_cli_(std::move(run_cli)),
      probe_account_(std::move(probe_account)),
      limits_(limits) {}

boost::asio::awaitable<std::expected<records::CoreCredentials, EngineError>>
AgentCloud::access_token() {
  if (auto cached = cache_->get()) co_return *cached;
  // Built before the await: g++ 12 cannot brace-initialise from literals inside co_await.
  std::vector<std::string> args{"token", "--json"};
  auto run = co_await run_cli_(std::move(args), limits_.cli);
  if (!run) co_return std::unexpected(std::move(run.error()));
  if (run->code != 0)
    co_return std::unexpected(EngineError::core(cli::clean_cli_error(run->stderr_text)));
  auto credentials = records::parse_token_answer(run->stdout_text);
  if (!credentials) co_return std::unexpected(EngineError::core("`kestrov token` printed no key"));
  cache_->store(*credentials);
  co_return std::move(*credentials);
}

boost::asio::awaitable<std::optional<records::CoreCredentials>> AgentCloud::credentials() {
  auto credentials = co_await access_token();
  if (!credentials) co_return std::nullopt;
  co_return std::move(*credentials);
}

boost::asio::awaitable<std::expected<Json, EngineError>> AgentCloud::fetch_models() {
  if (auto credentials = co_await this->credentials()) {
    auto url = fmt::format("{}/api/v1/agent/models?client_version={}",
                           agent_base(credentials->base_url), client_version_);
    auto job = [http = http_, cache = cache_, limit = limits_.models, url = std::move(url),
                token = std::move(credentials->token)] {
      return get_agent_models(*http, url, token, *cache, limit);
    };
    auto answered = co_await on_runtime(io_, std::move(job));
    auto models = answered.value_or(std::nullopt);
    if (models) co_return std::move(*models);
  }

  std::vector<std::string> args{"models", "--json"};
  auto run = co_await run_cli_(std::move(args), limits_.cli);
  if (!run) co_return std::unexpected(std::move(run.error()));
  if (run->code != 0) {
    const std::string& shown = is_blank(run->stderr_text) ? run->stdout_text : run->stderr_text;
    co_return std::unexpected(EngineError::core(cli::clean_cli_error(shown)));
  }
  try {
    co_return Json::parse(run->stdout_text);
  } catch (const nlohmann::json::parse_error& error) {
    co_return std::unexpected(EngineError::core(json_error_text(run->stdout_text, error)));
  }
}

boost::asio::awaitable<records::WhoamiOutcome> AgentCloud::fetch_account() {
  // The probe's outcome when it is signed in, else signed out.
  auto probe_signed_in_or_out = [this]() -> boost::asio::awaitable<records::WhoamiOutcome> {
    auto outcome = co_await probe_account_();
    if (std::holds_alternative<records::WhoamiOutcome::SignedIn>(outcome.value)) co_return outcome;
    co_return records::WhoamiOutcome{records::WhoamiOutcome::SignedOut{}};
  };

  auto credentials = co_await access_token();
  if (!credentials) {
    const EngineError& error = credentials.error();
    if (error.is<EngineError::Core>() && cli::classify_auth_error(error.text())) {
      co_return co_await probe_signed_in_or_out();
    }
    co_return co_await probe_account_();
  }
  auto url = fmt::format("{}/api/v1/agent/account", agent_base(credentials->base_url));
  auto job = [http = http_, cache = cache_, limit = limits_.account, url = std::move(url),
              token = std::move(credentials->token)] {
    return get_agent_account(*http, url, token, *cache, limit);
  };
  auto answered = co_await on_runtime(io_, std::move(job));
  auto answer = answered.value_or(AgentAnswer{});
  switch (answer.kind) {
    case AgentAnswer::Kind::Value:
      co_return records::WhoamiOutcome{
          records::WhoamiOutcome::SignedIn{records::parse_account_summary(answer.value)}};
    case AgentAnswer::Kind::Refused:
      co_return co_await probe_signed_in_or_out();
    case AgentAnswer::Kind::Unavailable:
      break;
  }
  co_return co_await probe_account_();
}

boost::asio::awaitable<std::optional<records::AgentUploadLimits>>
AgentCloud::fetch_upload_limits() {
  auto credentials = co_await this->credentials();
  if (!credentials) co_return std::nullopt;
  auto url = fmt::format("{}/api/v1/agent/team-config", agent_base(credentials->base_url));
  auto job = [http = http_, cache = cache_, limit = limits_.team_config, url = std::move(url),
              token = std::move(credentials->token)] {
    return get_team_upload_limits(*http, url, token, *cache, limit);
  };
  auto limits = co_await on_runtime(io_, std::move(job));
  co_return limits.value_or(std::nullopt);
}

boost::asio::awaitable<std::optional<std::string>> AgentCloud::generate_session_title(
    std::vector<std::string> messages, std::optional<std::string> model) {
  if (messages.empty()) co_return std::nullopt;
  auto credentials = co_await this->credentials();
  if (!credentials) co_return std::nullopt;
  if (model) {
    model = std::string(kestrov_kernel::trim_unicode(*model));
    if (model->empty()) model.reset();
  }
  auto title_url = fmt::format("{}/api/v1/agent/title", agent_base(credentials->base_url));
  auto completion_url =
      fmt::format("{}/chat/completions", trim_trailing_slashes(credentials->base_url));
  auto job = [http = http_, cache = cache_, limit = limits_.title, title_url = std::move(title_url),
              completion_url = std::move(completion_url), token = std::move(credentials->token),
              messages = std::move(messages), model = std::move(model)] {
    return request_session_title(*http, title_url, completion_url, token, messages, model, *cache,
                                 limit);
  };
  auto title = co_await on_runtime(io_, std::move(job));
  co_return title.value_or(std::nullopt);
}

}  // namespace kestrov_ide_engine::cloud
