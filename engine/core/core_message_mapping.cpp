#include "engine/core/core_message_mapping.h"

#include <array>
#include <string_view>

namespace kestrov_ide_engine::core {

namespace {

kestrov_kernel::Json plain_decision(const PendingApprovalKind&, const ApprovalDecision& decision) {
  bool accept = std::holds_alternative<ApprovalDecision::Accept>(decision.value);
  return kestrov_kernel::Json{{"decision", accept ? "accept" : "decline"}};
}

kestrov_kernel::Json text_tool_result(bool success, const std::string& text) {
  kestrov_kernel::Json item = {{"type", "inputText"}, {"text", text}};
  return kestrov_kernel::Json{{"success", success},
                              {"contentItems", kestrov_kernel::Json::array({item})}};
}

}  // namespace

CoreMessageMapping CoreMessageMapping::with_defaults(CoreMessageMapping mapping) {
  if (!mapping.map_notification) {
    mapping.map_notification = [](std::uint64_t, const std::string&, const kestrov_kernel::Json&) {
      return std::vector<engine::EngineEvent>{};
    };
  }
  if (!mapping.map_request) {
    mapping.map_request = [](std::uint64_t, const std::string&, const kestrov_kernel::Json&) {
      return std::optional<engine::EngineEvent>{};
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

PendingApprovalKind approval_kind_for_method(const std::string& method,
                                             const kestrov_kernel::Json& params) {
  if (method == "item/permissions/requestApproval") {
    kestrov_kernel::Json permissions;
    if (params.is_object()) {
      auto it = params.find("permissions");
      if (it != params.end()) permissions = *it;
    }
    return {PendingApprovalKind::Permissions{std::move(permissions)}};
  }
  if (method == "mcpServer/elicitation/request") return {PendingApprovalKind::Elicitation{}};
  if (method == "item/tool/requestUserInput") return {PendingApprovalKind::UserInput{}};
  return {PendingApprovalKind::Approval{}};
}

bool is_preview_tool_call(const kestrov_kernel::Json& params) {
  static constexpr std::array<std::string_view, 6> PREVIEW_TOOLS = {
      "preview_open",  "preview_type",    "preview_read",
      "preview_click", "preview_console", "preview_screenshot"};
  if (!params.is_object()) return false;
  auto it = params.find("tool");
  if (it == params.end() || !it->is_string()) return false;
  const auto& tool = it->get_ref<const std::string&>();
  for (std::string_view name : PREVIEW_TOOLS) {
    if (tool == name) return true;
  }
  return false;
}

}  // namespace kestrov_ide_engine::core
