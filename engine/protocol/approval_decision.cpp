#include "engine/protocol/approval_decision.h"

#include "kernel/json_lookup.h"
#include "kernel/overloaded.h"

namespace kestrov_ide_engine::protocol {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::string_items;
using kestrov_kernel::string_member;

namespace {

std::optional<ApprovalDecision> decision_of_word(const std::string& word) {
  if (word == "accept") return ApprovalDecision::Accept{};
  if (word == "acceptForSession") return ApprovalDecision::AcceptForSession{};
  if (word == "decline") return ApprovalDecision::Decline{};
  if (word == "cancel") return ApprovalDecision::Cancel{};
  return std::nullopt;
}

// One offered entry, or none when it is in no known form.
std::optional<ApprovalDecision> offered_decision(const Json& entry) {
  if (entry.is_string()) return decision_of_word(entry.get_ref<const std::string&>());
  if (!entry.is_object()) return std::nullopt;
  if (const Json* amendment = member_of(entry, "acceptWithExecpolicyAmendment")) {
    auto items = string_items(member_of(*amendment, "execpolicy_amendment"));
    if (items.empty()) return std::nullopt;
    return ApprovalDecision::AcceptWithExecpolicyAmendment{std::move(items), entry};
  }
  if (const Json* amendment = member_of(entry, "applyNetworkPolicyAmendment")) {
    const Json* policy = member_of(*amendment, "network_policy_amendment");
    const std::string* host = policy == nullptr ? nullptr : string_member(*policy, "host");
    if (host == nullptr) return std::nullopt;
    const std::string* action = string_member(*policy, "action");
    bool deny = action != nullptr && *action == "deny";
    return ApprovalDecision::ApplyNetworkPolicyAmendment{*host, entry, !deny};
  }
  return std::nullopt;
}

}  // namespace

Json decision_value(const ApprovalDecision& decision) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const ApprovalDecision::Accept&) { return Json("accept"); },
          [](const ApprovalDecision::AcceptForSession&) { return Json("acceptForSession"); },
          [](const ApprovalDecision::Decline&) { return Json("decline"); },
          [](const ApprovalDecision::Cancel&) { return Json("cancel"); },
          [](const ApprovalDecision::AcceptWithExecpolicyAmendment& d) { return d.raw; },
          [](const ApprovalDecision::ApplyNetworkPolicyAmendment& d) { return d.raw; },
          [](const ApprovalDecision::Answers&) { return Json(nullptr); },
      },
      decision.value);
}

void add_question_answers(std::span<const QuestionAnswer> answers, Json& object) {
  for (const auto& [id, texts] : answers) {
    Json value = Json::object();
    value["answers"] = Json::array();
    for (const std::string& text : texts) value["answers"].push_back(text);
    // operator[] keeps an existing member where it is and replaces its value.
    object[id] = std::move(value);
  }
}

Json answers_object(std::span<const QuestionAnswer> answers) {
  Json object = Json::object();
  object.get_ref<Json::object_t&>().reserve(answers.size());
  add_question_answers(answers, object);
  return object;
}

std::vector<ApprovalDecision> decisions_of_options(
    std::span<const std::pair<ApprovalDecision, std::string>> options) {
  std::vector<ApprovalDecision> decisions;
  decisions.reserve(options.size());
  for (const auto& option : options) decisions.push_back(option.first);
  return decisions;
}

std::optional<ApprovalDecision> next_decision_option(std::span<const Json> values,
                                                     std::size_t& position) {
  while (position < values.size()) {
    if (auto decision = offered_decision(values[position++])) return decision;
  }
  return std::nullopt;
}

std::vector<Json> decision_values(std::span<const std::string_view> names) {
  std::vector<Json> values;
  values.reserve(names.size());
  for (std::string_view name : names) values.emplace_back(name);
  return values;
}

}  // namespace kestrov_ide_engine::protocol
