#include "engine/mapping/approval_response.h"

#include <string_view>
#include <utility>
#include <variant>

namespace kestrov_ide_engine::mapping {

using kestrov_kernel::Json;
using protocol::answers_object;
using protocol::ApprovalDecision;

namespace {

Json elicitation_result(std::string_view action, Json content, Json meta) {
  Json result = Json::object();
  result["action"] = action;
  result["content"] = std::move(content);
  result["_meta"] = std::move(meta);
  return result;
}

// Accepting for the session is told to the core only through "_meta"; the accepted content
// is always empty.
Json elicitation_response(const ApprovalDecision& decision) {
  using D = ApprovalDecision;
  if (decision.is<D::Accept>() || decision.is<D::Answers>()) {
    return elicitation_result("accept", Json::object(), nullptr);
  }
  if (decision.is<D::AcceptForSession>() || decision.is<D::AcceptWithExecpolicyAmendment>()) {
    return elicitation_result("accept", Json::object(), Json{{"persist", "session"}});
  }
  if (decision.is<D::Decline>()) return elicitation_result("decline", nullptr, nullptr);
  return elicitation_result("cancel", nullptr, nullptr);
}

Json user_input_response(const ApprovalDecision& decision) {
  Json result = Json::object();
  const auto* answers = decision.get_if<ApprovalDecision::Answers>();
  result["answers"] = answers != nullptr ? answers_object(answers->answers) : Json::object();
  return result;
}

// Everything that was asked, for the turn or the session, or nothing.
Json permissions_response(const Json& asked, const ApprovalDecision& decision) {
  bool for_session = decision.is<ApprovalDecision::AcceptForSession>();
  bool accepted = for_session || decision.is<ApprovalDecision::Accept>();
  Json result = Json::object();
  result["permissions"] = accepted && asked.is_object() ? asked : Json::object();
  result["scope"] = for_session ? "session" : "turn";
  return result;
}

}  // namespace

Json approval_decision_response(const records::PendingApprovalKind& kind,
                                const ApprovalDecision& decision) {
  if (const auto* asked = std::get_if<records::PendingApprovalKind::Permissions>(&kind.value)) {
    return permissions_response(asked->permissions, decision);
  }
  if (std::holds_alternative<records::PendingApprovalKind::Elicitation>(kind.value)) {
    return elicitation_response(decision);
  }
  if (std::holds_alternative<records::PendingApprovalKind::UserInput>(kind.value)) {
    return user_input_response(decision);
  }
  Json result = Json::object();
  result["decision"] = decision_value(decision);
  return result;
}

}  // namespace kestrov_ide_engine::mapping
