#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/records/pending_approval.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::core {

// How the messages of the core become events and answers. The client only routes; the
// translations live with the protocol records and are handed in here, so the client never
// depends on them directly.
struct CoreMessageMapping {
  // The events of one notification, in order.
  std::function<std::vector<api::EngineEvent>(std::uint64_t generation, const std::string& method,
                                              const kestrov_kernel::Json& params)>
      map_notification;
  // The approval or question a request asks for; none for every other request.
  std::function<std::optional<api::EngineEvent>(std::uint64_t generation, const std::string& method,
                                                const kestrov_kernel::Json& params)>
      map_request;
  // The answer body for a decision on a request of this kind.
  std::function<kestrov_kernel::Json(const records::PendingApprovalKind& kind,
                                     const protocol::ApprovalDecision& decision)>
      decision_response;
  // The answer of the IDE's own tools to a tool call, none when no tool of ours takes it.
  std::function<std::optional<kestrov_kernel::Json>(const kestrov_kernel::Json& params)>
      answer_app_tool_call;
  // The decisions an automatic answer uses: accept, and accept for the whole session.
  protocol::ApprovalDecision accept{protocol::ApprovalDecision::Accept{}};
  protocol::ApprovalDecision accept_for_session{protocol::ApprovalDecision::Accept{}};
  // The answer body of a tool call that failed or succeeded with a text.
  std::function<kestrov_kernel::Json(bool success, const std::string& text)> tool_call_result;

  // Maps nothing and refuses every tool call; fills in whatever a caller left empty.
  static CoreMessageMapping with_defaults(CoreMessageMapping mapping);
};

// Which answer shape a request of `method` wants.
records::PendingApprovalKind approval_kind_for_method(const std::string& method,
                                                      const kestrov_kernel::Json& params);

}  // namespace kestrov_ide_engine::core
