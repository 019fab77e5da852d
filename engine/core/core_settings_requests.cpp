// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "engine/api/rpc_engine_error.h"
#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/core/on_strand.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::core {

using api::EngineError;
using kestrov_kernel::Json;

namespace {

constexpr int MODEL_PAGES = 10;

}  // namespace

CoreClient::Result<void> CoreClient::apply_live_settings(api::LiveSettings settings) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  const std::string& thread_id = settings.thread_id;
  auto attached = co_await attach_thread(*connection, thread_id);
  if (!attached) co_return std::unexpected(attached.error());
  // The mode counts at once, so the next turn carries its settings even when this update fails.
  if (settings.mode) {
    co_await on_strand(strand_, [&] { book_.set_mode(thread_id, *settings.mode); });
  }

  bool any = settings.mode || settings.model || settings.effort || settings.fast;
  if (any) {
    Json params = {{"threadId", thread_id}};
    if (settings.mode) {
      records::SessionMode mode = *settings.mode;
      const ThreadState state =
          co_await on_strand(strand_, [&] { return book_.state_of(thread_id); });
      std::string mode_model =
          settings.model ? *settings.model : state.model.value_or(std::string());
      bool in_plan = state.in_plan;
      records::SandboxMode level = records::sandbox_mode_for(mode);
      params["sandboxPolicy"] = records::sandbox_policy_object(level);
      params["approvalPolicy"] = records::approval_policy_for(level);
      if (mode == records::SessionMode::Plan || in_plan) {
        Json mode_settings = {
            {"model", mode_model},
            {"reasoning_effort", settings.effort ? Json(*settings.effort) : Json(nullptr)},
            {"developer_instructions", nullptr}};
        params["collaborationMode"] = {
            {"mode", mode == records::SessionMode::Plan ? "plan" : "default"},
            {"settings", std::move(mode_settings)}};
      }
    }
    if (settings.model) params["model"] = *settings.model;
    if (settings.effort) params["effort"] = *settings.effort;
    if (settings.fast) params["serviceTier"] = *settings.fast ? Json("priority") : Json(nullptr);
    auto answer =
        co_await typed_request(connection->first, "thread/settings/update", std::move(params));
    if (!answer) co_return std::unexpected(answer.error());
    co_await on_strand(strand_, [&] {
      if (settings.mode) {
        book_.record_turn_state(thread_id, *settings.mode, settings.model);
      } else if (settings.model) {
        book_.set_model(thread_id, *settings.model);
      }
    });
  }

  if (settings.turn_id && (settings.model || settings.effort || settings.fast)) {
    Json params = {{"threadId", thread_id}, {"turnId", *settings.turn_id}};
    if (settings.model) params["model"] = *settings.model;
    if (settings.effort) params["effort"] = *settings.effort;
    if (settings.fast) params["serviceTier"] = *settings.fast ? Json("priority") : Json(nullptr);
    // The running turn keeps its settings when it cannot change them; the thread has them.
    (void)co_await typed_request(connection->first, "turn/settings/update", std::move(params));
  }
  co_return ok();
}

CoreClient::Result<std::vector<protocol::ModelRecord>> CoreClient::list_models() {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  std::vector<protocol::ModelRecord> models;
  std::optional<std::string> cursor;
  for (int page = 0; page < MODEL_PAGES; ++page) {
    Json params = {{"cursor", cursor ? Json(*cursor) : Json(nullptr)}, {"includeHidden", false}};
    auto answer = co_await typed_request(connection->first, "model/list", std::move(params));
    if (!answer) co_return std::unexpected(answer.error());
    auto listed = decode_answer<protocol::ModelListResponse>("model/list", std::move(*answer));
    if (!listed) co_return std::unexpected(listed.error());
    cursor = std::move(listed->next_cursor);
    for (protocol::Model& model : listed->data) {
      if (!model.hidden) models.push_back(protocol::model_record_from_core(std::move(model)));
    }
    if (!cursor) break;
  }
  co_return models;
}

CoreClient::Result<void> CoreClient::write_context_window(std::optional<std::int64_t> tokens) {
  Json params = {{"keyPath", "model_context_window"},
                 {"value", tokens ? Json(*tokens) : Json(nullptr)},
                 {"mergeStrategy", "replace"}};
  auto answer = co_await request("config/value/write", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<void> CoreClient::rename_thread(std::string thread_id, std::string name) {
  Json params = {{"threadId", thread_id}, {"name", name}};
  auto answer = co_await request("thread/name/set", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<void> CoreClient::compact_thread(std::string thread_id) {
  Json params = {{"threadId", thread_id}};
  auto answer = co_await request("thread/compact/start", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<std::string> CoreClient::latest_turn_id(const Connection& connection,
                                                           std::string thread_id) {
  Json params = {{"threadId", thread_id}, {"includeTurns", true}};
  auto answer = co_await typed_request(connection, "thread/read", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  const Json* turns = nullptr;
  if (answer->is_object()) {
    auto thread = answer->find("thread");
    if (thread != answer->end() && thread->is_object()) {
      auto it = thread->find("turns");
      if (it != thread->end() && it->is_array() && !it->empty()) turns = &*it;
    }
  }
  auto id = turns ? kestrov_kernel::string_member_copy(turns->back(), "id") : std::nullopt;
  if (!id) co_return std::unexpected(EngineError::core("no turns in session yet"));
  co_return std::move(*id);
}

namespace {

Json thread_sample_params(const std::string& thread_id, const std::string& turn_id,
                          const std::string& prompt, const std::optional<std::string>& model,
                          const std::optional<std::string>& effort) {
  Json params = {{"threadId", thread_id},
                 {"expectedTurnId", turn_id},
                 {"allowInProgressTurn", true},
                 {"prompt", prompt}};
  if (model && !model->empty()) params["model"] = *model;
  if (effort && !effort->empty()) params["effort"] = *effort;
  return params;
}

}  // namespace

CoreClient::Result<std::string> CoreClient::sample_thread(std::string thread_id,
                                                          std::optional<std::string> turn_id,
                                                          std::string prompt,
                                                          std::optional<std::string> model,
                                                          std::optional<std::string> effort) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  const Connection& rpc = connection->first;
  std::string expected = turn_id ? trimmed_text(*turn_id) : std::string();
  if (expected.empty()) {
    auto latest = co_await latest_turn_id(rpc, thread_id);
    if (!latest) co_return std::unexpected(latest.error());
    expected = std::move(*latest);
  }
  auto answer = co_await rpc->request(
      "thread/sample", thread_sample_params(thread_id, expected, prompt, model, effort),
      options_.sample_timeout);
  if (!answer) {
    auto latest = co_await latest_turn_id(rpc, thread_id);
    if (!latest || *latest == expected) {
      co_return std::unexpected(api::rpc_error_into_engine_error(answer.error()));
    }
    answer = co_await rpc->request("thread/sample",
                                   thread_sample_params(thread_id, *latest, prompt, model, effort),
                                   options_.sample_timeout);
    if (!answer) co_return std::unexpected(api::rpc_error_into_engine_error(answer.error()));
  }
  auto text = kestrov_kernel::string_member_copy(*answer, "text");
  std::string cleaned = text ? trimmed_text(*text) : std::string();
  if (cleaned.empty()) co_return std::unexpected(EngineError::core("empty sample response"));
  co_return cleaned;
}

}  // namespace kestrov_ide_engine::core
