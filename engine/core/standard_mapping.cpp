#include "engine/core/standard_mapping.h"

#include "engine/app_tools/app_tool_calls.h"
#include "engine/mapping/approval_response.h"
#include "engine/mapping/core_notification_mapping.h"
#include "engine/mapping/core_request_mapping.h"

namespace kestrov_ide_engine::core {

CoreMessageMapping standard_core_message_mapping() {
  CoreMessageMapping mapping;
  mapping.map_notification = mapping::map_core_notification;
  // The client puts the request's own id into the event.
  mapping.map_request = [](std::uint64_t generation, const std::string& method,
                           const kestrov_kernel::Json& params) {
    return mapping::map_core_request(generation, rpc::RequestId(), method, params);
  };
  mapping.decision_response = mapping::approval_decision_response;
  mapping.accept = protocol::ApprovalDecision{protocol::ApprovalDecision::Accept{}};
  mapping.accept_for_session =
      protocol::ApprovalDecision{protocol::ApprovalDecision::AcceptForSession{}};
  mapping.answer_app_tool_call = app_tools::answer_card_tool_call;
  return CoreMessageMapping::with_defaults(std::move(mapping));
}

}  // namespace kestrov_ide_engine::core
