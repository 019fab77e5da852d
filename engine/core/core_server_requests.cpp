#include <fmt/format.h>

#include "engine/api/rpc_engine_error.h"
#include "engine/app_tools/app_tool_calls.h"
#include "engine/core/auto_approval.h"
#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/core/core_log.h"
#include "engine/core/on_strand.h"
#include "kernel/async/thread_check.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::core {

using api::EngineError;
using api::EngineEvent;
using kestrov_kernel::Json;
using kestrov_kernel::string_member_copy;
namespace log = kestrov_kernel::log;

void CoreClient::handle_core_request(std::uint64_t generation, const Connection& connection,
                                     rpc::Incoming message) {
  kestrov_kernel::check_on_strand(strand_);
  if (const auto* note = message.notification()) {
    // The mapping alone knows the notifications by name; the client acts on their events.
    auto events = mapping_.map_notification(generation, note->method, note->params);
    for (auto& event : events) {
      if (const auto* resolved = event.get_if<EngineEvent::RequestResolved>()) {
        pending_.take(records::PendingApprovalKey{resolved->request_id, resolved->generation});
      } else if (const auto* sign_in = event.get_if<EngineEvent::SignInStatus>()) {
        // A gateway sign-in that did not succeed leaves the cached token unusable.
        if (sign_in->gateway && !sign_in->signed_in) cloud_.clear_auth_slot();
      }
      send_event(std::move(event));
    }
    return;
  }

  const rpc::Incoming::Request& request = *message.request();
  const Json& params = request.params;
  auto refuse = [&] {
    log::info(CORE_LOG_TARGET, "the core asked {}, which the IDE does not handle yet",
              request.method);
    (void)connection->respond_error(
        request.id, -32601, fmt::format("{} is not supported by KESTROV Ruderuz", request.method));
  };
  auto core_request_event = [&] {
    send_event(EngineEvent(
        EngineEvent::CoreRequest{request.method, string_member_copy(params, "threadId"), params}));
  };

  if (request.method == "item/tool/call") {
    if (app_tools::is_preview_tool_call(params)) {
      auto call_id = string_member_copy(params, "callId");
      if (!call_id) {
        (void)connection->respond(request.id,
                                  mapping_.tool_call_result(false, "The call has no callId."));
        return;
      }
      pending_.note_tool_call(*call_id, {generation, request.id});
      core_request_event();
      return;
    }
    auto answer = mapping_.answer_app_tool_call(params);
    if (!answer) return refuse();
    (void)connection->respond(request.id, std::move(*answer));
    core_request_event();
    return;
  }

  auto event = mapping_.map_request(generation, request.method, params);
  auto* asked = event ? std::get_if<EngineEvent::ApprovalRequested>(&event->value) : nullptr;
  if (!asked) return refuse();
  // The request's own id and connection name the approval, whatever the mapping filled in.
  asked->request.request_id = request.id;
  asked->request.generation = generation;

  records::PendingApprovalKind kind = approval_kind_for_method(request.method, params);
  std::string thread_id = string_member_copy(params, "threadId").value_or(asked->request.thread_id);
  ThreadState state = book_.state_of(thread_id);
  AutoAnswer automatic = automatic_answer(asked->request.payload, state.mode, state.folder);
  if (automatic != AutoAnswer::Ask) {
    const protocol::ApprovalDecision& decision =
        automatic == AutoAnswer::AcceptForSession ? mapping_.accept_for_session : mapping_.accept;
    (void)connection->respond(request.id, mapping_.decision_response(kind, decision));
    return;
  }
  pending_.add(records::PendingApprovalKey{request.id, generation},
               records::PendingApproval{thread_id, std::move(kind)});
  send_event(std::move(*event));
}

CoreClient::Result<void> CoreClient::answer_approval(records::PendingApprovalKey key,
                                                     protocol::ApprovalDecision decision) {
  co_return co_await on_strand(strand_, [&]() -> std::expected<void, EngineError> {
    std::optional<ConnectionPair> current = supervisor_.current();
    if (!current || current->second != key.generation) {
      return std::unexpected(EngineError::approval_gone());
    }
    std::optional<records::PendingApproval> record = pending_.take(key);
    if (!record) return std::unexpected(EngineError::approval_gone());
    auto sent =
        current->first->respond(key.request_id, mapping_.decision_response(record->kind, decision));
    if (!sent) return std::unexpected(api::rpc_error_into_engine_error(sent.error()));
    send_event(EngineEvent(
        EngineEvent::RequestResolved{record->thread_id, key.request_id, key.generation}));
    return ok();
  });
}

CoreClient::Result<void> CoreClient::answer_tool_call(std::string call_id, Json answer) {
  co_return co_await on_strand(strand_, [&]() -> std::expected<void, EngineError> {
    auto note = pending_.take_tool_call(call_id);
    if (!note) {
      return std::unexpected(
          EngineError::message("the call was already answered or the core restarted"));
    }
    // The call came from the connection of its generation; no other may answer it.
    std::optional<ConnectionPair> current = supervisor_.current();
    if (!current || current->second != note->generation) {
      return std::unexpected(EngineError::message("the core restarted"));
    }
    auto sent = current->first->respond(note->request_id, std::move(answer));
    if (!sent) return std::unexpected(EngineError::message(sent.error().text()));
    return ok();
  });
}

}  // namespace kestrov_ide_engine::core
