#include "engine/api/rpc_engine_error.h"
#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/protocol/thread_responses.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::core {

using api::EngineError;
using kestrov_kernel::Json;

CoreClient::Result<void> CoreClient::attach_thread(const ConnectionPair& connection,
                                                   const std::string& thread_id) {
  // Named, not a temporary: g++ 12 destroys a temporary that an awaited call works on twice.
  ThreadLock gate = thread_lock(thread_id);
  ThreadLock::Guard guard = co_await gate.lock();
  records::SandboxMode level = records::SandboxMode::WorkspaceWrite;
  std::string policy = "on-request";
  {
    std::lock_guard lock(book_mutex_);
    if (book_generation_ == connection.second && attached_.contains(thread_id)) co_return ok();
    auto it = threads_.find(thread_id);
    if (it != threads_.end() && it->second.sandbox) {
      level = *it->second.sandbox;
      policy = it->second.approval_policy;
    }
  }
  Json params = {{"threadId", thread_id},
                 {"excludeTurns", true},
                 {"sandbox", records::sandbox_text(level)},
                 {"approvalPolicy", policy}};
  auto answer = co_await typed_request(connection.first, "thread/resume", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  auto resumed = decode_answer<protocol::ThreadResumeResponse>("thread/resume", std::move(*answer));
  if (!resumed) co_return std::unexpected(resumed.error());
  remember_thread(thread_id, connection.second, level, resumed->model, resumed->thread.cwd);
  {
    std::lock_guard lock(book_mutex_);
    threads_[thread_id].approval_policy = policy;
  }
  co_return ok();
}

CoreClient::Result<std::string> CoreClient::send_turn(std::string thread_id,
                                                      std::vector<records::TurnInputItem> input,
                                                      std::optional<std::string> model,
                                                      std::optional<std::string> effort,
                                                      bool fast) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  auto attached = co_await attach_thread(*connection, thread_id);
  if (!attached) co_return std::unexpected(attached.error());

  Json params = {{"threadId", thread_id}, {"input", records::build_turn_input(input)}};
  records::SessionMode mode = records::SessionMode::Auto;
  {
    std::lock_guard lock(book_mutex_);
    const ThreadEntry* entry = nullptr;
    if (auto it = threads_.find(thread_id); it != threads_.end()) entry = &it->second;
    if (entry && entry->mode) mode = *entry->mode;
    records::SandboxMode sent_level =
        entry && entry->sandbox ? *entry->sandbox : records::SandboxMode::WorkspaceWrite;
    std::string sent_policy =
        entry && entry->sandbox ? entry->approval_policy : std::string("on-request");
    records::SandboxMode level = records::sandbox_mode_for(mode);
    std::string_view policy = records::approval_policy_for(level);
    if (sent_level != level) params["sandboxPolicy"] = records::sandbox_policy_object(level);
    if (sent_policy != policy) params["approvalPolicy"] = policy;
    if (mode == records::SessionMode::Plan || plan_threads_.contains(thread_id)) {
      std::string settings_model =
          model ? *model : (entry && entry->model ? *entry->model : std::string());
      Json settings = {{"model", settings_model},
                       {"reasoning_effort", effort ? Json(*effort) : Json(nullptr)},
                       {"developer_instructions", nullptr}};
      params["collaborationMode"] = {
          {"mode", mode == records::SessionMode::Plan ? "plan" : "default"},
          {"settings", std::move(settings)}};
    }
  }
  if (model) params["model"] = *model;
  if (effort) params["effort"] = *effort;
  params["serviceTier"] = fast ? Json("priority") : Json(nullptr);

  auto answer = co_await typed_request(connection->first, "turn/start", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  auto turn = required_member("turn/start", *answer, "turn");
  if (!turn) co_return std::unexpected(std::move(turn.error()));
  std::optional<std::string> turn_id = kestrov_kernel::string_member_copy(*turn, "id");
  if (!turn_id) co_return std::unexpected(bad_answer_error("turn/start", "missing field `id`"));
  record_turn_state(thread_id, mode, model);
  co_return std::move(*turn_id);
}

void CoreClient::record_turn_state(const std::string& thread_id, records::SessionMode mode,
                                   const std::optional<std::string>& model) {
  std::lock_guard lock(book_mutex_);
  ThreadEntry& entry = threads_[thread_id];
  records::SandboxMode level = records::sandbox_mode_for(mode);
  entry.sandbox = level;
  entry.approval_policy = std::string(records::approval_policy_for(level));
  if (mode == records::SessionMode::Plan) {
    plan_threads_.insert(thread_id);
  } else {
    plan_threads_.erase(thread_id);
  }
  if (model) entry.model = *model;
}

CoreClient::Result<void> CoreClient::steer_turn(std::string thread_id, std::string expected_turn_id,
                                                std::vector<records::TurnInputItem> input) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  auto attached = co_await attach_thread(*connection, thread_id);
  if (!attached) co_return std::unexpected(attached.error());
  Json params = {{"threadId", thread_id},
                 {"expectedTurnId", expected_turn_id},
                 {"input", records::build_turn_input(input)}};
  auto answer = co_await typed_request(connection->first, "turn/steer", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<void> CoreClient::interrupt_turn(std::string thread_id, std::string turn_id) {
  Json params = {{"threadId", thread_id}, {"turnId", turn_id}};
  auto answer = co_await request("turn/interrupt", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

}  // namespace kestrov_ide_engine::core
