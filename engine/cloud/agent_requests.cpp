#include "engine/cloud/agent_requests.h"

#include "engine/cloud/session_title.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::cloud {

namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;

constexpr std::string_view TITLE_SYSTEM_PROMPT =
    "Generate a concise 3 to 7 word session title summarizing the user's task, in the same "
    "language as the user's message. Output ONLY the plain title with no quotes, markdown, or "
    "trailing punctuation.";

HttpHeaders agent_headers(const std::string& token) {
  return {{"Authorization", "Bearer " + token}, {"accept", "application/json"}};
}

bool is_success(long status) {
  return status >= 200 && status <= 299;
}
bool is_refusal(long status) {
  return status == 401 || status == 403;
}

std::optional<Json> read_json(const std::string& body) {
  Json value = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// Text the service may get in any bytes; invalid UTF-8 is replaced rather than refused.
std::string json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The JSON body of a 2xx answer; none otherwise, and a refusal (401, 403) empties the cache.
std::optional<Json> accepted_json(const std::expected<HttpResponse, HttpError>& reply,
                                  CredentialCache& cache) {
  if (!reply) return std::nullopt;
  if (is_refusal(reply->status)) cache.clear();
  if (!is_success(reply->status)) return std::nullopt;
  return read_json(reply->body);
}

boost::asio::awaitable<AgentAnswer> get_agent_json(HttpClient& http, std::string url,
                                                   std::string token, HttpHeaders extra,
                                                   CredentialCache& cache,
                                                   std::chrono::milliseconds time_limit) {
  HttpHeaders headers = agent_headers(token);
  headers.insert(headers.end(), extra.begin(), extra.end());
  // Arguments of a co_await are named locals: g++ 12 mishandles temporaries there.
  HttpRequest request{"GET", std::move(url), std::move(headers), std::nullopt, time_limit};
  auto reply = co_await http.send(std::move(request));
  auto body = accepted_json(reply, cache);
  if (body) co_return AgentAnswer{AgentAnswer::Kind::Value, std::move(*body)};
  if (reply && is_refusal(reply->status))
    co_return AgentAnswer{AgentAnswer::Kind::Refused, nullptr};
  co_return AgentAnswer{};
}

// The body's member "data" when present, else the whole body.
Json data_or_whole(Json body) {
  if (const Json* data = member_of(body, "data")) return *data;
  return body;
}

std::optional<std::string> title_from_answer(const Json& body) {
  const Json* title = nullptr;
  if (const Json* data = member_of(body, "data")) title = member_of(*data, "title");
  if (!title) title = member_of(body, "title");
  if (!title || !title->is_string()) return std::nullopt;
  return cloud::clean_generated_title(title->get_ref<const std::string&>());
}

std::optional<std::string> title_from_completion(const Json& body) {
  const Json* choices = member_of(body, "choices");
  if (!choices || !choices->is_array() || choices->empty()) return std::nullopt;
  const Json* message = member_of(choices->front(), "message");
  const Json* content = message ? member_of(*message, "content") : nullptr;
  if (!content || !content->is_string()) return std::nullopt;
  return cloud::clean_generated_title(content->get_ref<const std::string&>());
}

}  // namespace

boost::asio::awaitable<std::optional<Json>> get_agent_models(HttpClient& http, std::string url,
                                                             std::string token,
                                                             CredentialCache& cache,
                                                             std::chrono::milliseconds time_limit) {
  HttpHeaders no_more;
  auto answer = co_await get_agent_json(http, std::move(url), std::move(token), std::move(no_more),
                                        cache, time_limit);
  if (answer.kind != AgentAnswer::Kind::Value) co_return std::nullopt;
  co_return data_or_whole(std::move(answer.value));
}

boost::asio::awaitable<AgentAnswer> get_agent_account(HttpClient& http, std::string url,
                                                      std::string token, CredentialCache& cache,
                                                      std::chrono::milliseconds time_limit) {
  HttpHeaders fresh{{"cache-control", "no-cache"}};
  auto answer = co_await get_agent_json(http, std::move(url), std::move(token), std::move(fresh),
                                        cache, time_limit);
  answer.value = data_or_whole(std::move(answer.value));
  co_return answer;
}

boost::asio::awaitable<std::optional<records::AgentUploadLimits>> get_team_upload_limits(
    HttpClient& http, std::string url, std::string token, CredentialCache& cache,
    std::chrono::milliseconds time_limit) {
  HttpHeaders no_more;
  auto answer = co_await get_agent_json(http, std::move(url), std::move(token), std::move(no_more),
                                        cache, time_limit);
  if (answer.kind != AgentAnswer::Kind::Value) co_return std::nullopt;
  co_return records::AgentUploadLimits::from_value(answer.value);
}

std::string title_request_body(const std::vector<std::string>& messages,
                               const std::optional<std::string>& model) {
  Json body = Json::object();
  body["messages"] = messages;
  if (model) body["model"] = *model;
  return json_text(body);
}

std::string completion_request_body(const std::vector<std::string>& messages,
                                    const std::optional<std::string>& model) {
  std::string joined;
  for (const auto& message : messages) {
    if (!joined.empty()) joined += "\n\n";
    joined += message;
  }
  Json body = Json::object();
  body["model"] = model.value_or("gpt-4o-mini");
  body["messages"] = Json::array({
      Json{{"role", "system"}, {"content", TITLE_SYSTEM_PROMPT}},
      Json{{"role", "user"}, {"content", joined}},
  });
  body["stream"] = false;
  body["max_tokens"] = 48;
  body["temperature"] = 0.2;
  return json_text(body);
}

boost::asio::awaitable<std::optional<std::string>> request_session_title(
    HttpClient& http, std::string title_url, std::string completion_url, std::string token,
    std::vector<std::string> messages, std::optional<std::string> model, CredentialCache& cache,
    std::chrono::milliseconds time_limit) {
  auto ask = [&](std::string url, std::string body) {
    HttpRequest request = json_post(std::move(url), agent_headers(token), std::move(body));
    request.time_limit = time_limit;
    return http.send(std::move(request));
  };

  std::string title_body = title_request_body(messages, model);
  auto titled = co_await ask(std::move(title_url), std::move(title_body));
  // Only a service without the title endpoint gets the plain completion request.
  if (titled && (titled->status == 404 || titled->status == 405)) {
    std::string completion_body = completion_request_body(messages, model);
    auto completed = co_await ask(std::move(completion_url), std::move(completion_body));
    auto body = accepted_json(completed, cache);
    co_return body ? title_from_completion(*body) : std::nullopt;
  }
  auto body = accepted_json(titled, cache);
  co_return body ? title_from_answer(*body) : std::nullopt;
}

}  // namespace kestrov_ide_engine::cloud
