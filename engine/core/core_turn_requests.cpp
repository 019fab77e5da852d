#include "engine/api/rpc_engine_error.h"
#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/core/on_strand.h"
#include "engine/protocol/thread_responses.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::core {

using api::EngineError;
using kestrov_kernel::Json;

CoreClient::Result<void> CoreClient::attach_thread(const ConnectionPair& connection,
                                                   const std::string& thread_id) {
  // Named, not a temporary: g++ 12 destroys a temporary that an awaited call works on twice.
  ThreadLock gate = co_await on_strand(strand_, [&] { return book_.lock_of(thread_id); });
  ThreadLock::Guard guard = co_await gate.lock();
  std::optional<ThreadState> sent =
      co_await on_strand(strand_, [&]() -> std::optional<ThreadState> {
        if (book_.is_attached(thread_id, connection.second)) return std::nullopt;
        return book_.state_of(thread_id);
      });
  if (!sent) co_return ok();
  const records::SandboxMode level = sent->sandbox;
  const std::string policy = sent->approval_policy;
  Json params = {{"threadId", thread_id},
                 {"excludeTurns", true},
                 {"sandbox", records::sandbox_text(level)},
                 {"approvalPolicy", policy}};
  auto answer = co_await typed_request(connection.first, "thread/resume", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  auto resumed = decode_answer<protocol::ThreadResumeResponse>("thread/resume", std::move(*answer));
  if (!resumed) co_return std::unexpected(resumed.error());
  co_await on_strand(strand_, [&] {
    book_.remember(thread_id, connection.second, level, resumed->model, resumed->thread.cwd);
    book_.set_approval_policy(thread_id, policy);
  });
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
  const ThreadState state = co_await on_strand(strand_, [&] { return book_.state_of(thread_id); });
  const records::SessionMode mode = state.mode;
  records::SandboxMode level = records::sandbox_mode_for(mode);
  std::string_view policy = records::approval_policy_for(level);
  if (state.sandbox != level) params["sandboxPolicy"] = records::sandbox_policy_object(level);
  if (state.approval_policy != policy) params["approvalPolicy"] = policy;
  if (mode == records::SessionMode::Plan || state.in_plan) {
    std::string settings_model = model ? *model : state.model.value_or(std::string());
    Json settings = {{"model", settings_model},
                     {"reasoning_effort", effort ? Json(*effort) : Json(nullptr)},
                     {"developer_instructions", nullptr}};
    params["collaborationMode"] = {
        {"mode", mode == records::SessionMode::Plan ? "plan" : "default"},
        {"settings", std::move(settings)}};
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
  co_await on_strand(strand_, [&] { book_.record_turn_state(thread_id, mode, model); });
  co_return std::move(*turn_id);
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
