#include "engine/core/core_message_mapping.h"

#include "engine/app_tools/app_tool_calls.h"

namespace kestrov_ide_engine::core {

namespace {

kestrov_kernel::Json plain_decision(const records::PendingApprovalKind&,
                                    const protocol::ApprovalDecision& decision) {
  bool accept = std::holds_alternative<protocol::ApprovalDecision::Accept>(decision.value);
  return kestrov_kernel::Json{{"decision", accept ? "accept" : "decline"}};
}

kestrov_kernel::Json text_tool_result(bool success, const std::string& text) {
  return app_tools::dynamic_tool_call_result(success, text);
}

}  // namespace

CoreMessageMapping CoreMessageMapping::with_defaults(CoreMessageMapping mapping) {
  if (!mapping.map_notification) {
    mapping.map_notification = [](std::uint64_t, const std::string&, const kestrov_kernel::Json&) {
      return std::vector<api::EngineEvent>{};
    };
  }
  if (!mapping.map_request) {
    mapping.map_request = [](std::uint64_t, const std::string&, const kestrov_kernel::Json&) {
      return std::optional<api::EngineEvent>{};
    };
  }
  if (!mapping.decision_response) mapping.decision_response = plain_decision;
  if (!mapping.answer_app_tool_call) {
    mapping.answer_app_tool_call = [](const kestrov_kernel::Json&) {
      return std::optional<kestrov_kernel::Json>{};
    };
  }
  if (!mapping.tool_call_result) mapping.tool_call_result = text_tool_result;
  return mapping;
}

records::PendingApprovalKind approval_kind_for_method(const std::string& method,
                                                      const kestrov_kernel::Json& params) {
  if (method == "item/permissions/requestApproval") {
    kestrov_kernel::Json permissions;
    if (params.is_object()) {
      auto it = params.find("permissions");
      if (it != params.end()) permissions = *it;
    }
    return {records::PendingApprovalKind::Permissions{std::move(permissions)}};
  }
  if (method == "mcpServer/elicitation/request")
    return {records::PendingApprovalKind::Elicitation{}};
  if (method == "item/tool/requestUserInput") return {records::PendingApprovalKind::UserInput{}};
  return {records::PendingApprovalKind::Approval{}};
}

}  // namespace kestrov_ide_engine::core
