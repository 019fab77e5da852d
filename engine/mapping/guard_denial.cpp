#include "engine/mapping/guard_denial.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;

std::string text_of(const Json& object, std::string_view key) {
  const std::string* text = string_member(object, key);
  return text ? *text : std::string();
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// A copy of `source[key]` as the member `name`, unless it is absent or null.
void copy_present(Json& event, const char* name, const Json& source, std::string_view key) {
  const Json* value = member_of(source, key);
  if (value && !value->is_null()) event[name] = *value;
}

std::string network_summary(const Json& action) {
  const std::string host = text_of(action, "host");
  if (host.empty()) return text_of(action, "target");
  if (auto port = kestrov_kernel::json_u64(member_of(action, "port")))
    return fmt::format("{}:{}", host, *port);
  return host;
}

}  // namespace

std::string to_snake_case(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      if (i != 0) out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

Json snake_case_action(const Json& action) {
  if (!action.is_object()) return action;
  static constexpr std::array<std::string_view, 3> NAMED_TEXTS = {"type", "source", "protocol"};
  Json out = Json::object();
  for (auto it = action.begin(); it != action.end(); ++it) {
    const std::string& key = it.key();
    bool named = false;
    for (std::string_view name : NAMED_TEXTS) named = named || key == name;
    if (named && it->is_string())
      out[to_snake_case(key)] = to_snake_case(it->get<std::string>());
    else
      out[to_snake_case(key)] = *it;
  }
  return out;
}

std::string guard_action_summary(const Json& action) {
  const std::string* type = string_member(action, "type");
  if (!type) return {};
  if (*type == "execve") {
    std::vector<std::string> argv = kestrov_kernel::string_items(member_of(action, "argv"));
    return argv.empty() ? text_of(action, "program") : joined(argv, " ");
  }
  if (*type == "command") return text_of(action, "command");
  if (*type == "writeStdin") return text_of(action, "stdin");
  if (*type == "applyPatch")
    return joined(kestrov_kernel::string_items(member_of(action, "files")), ", ");
  if (*type == "mcpToolCall") {
    const std::string* title = string_member(action, "toolTitle");
    return fmt::format("{} · {}", text_of(action, "server"),
                       title ? *title : text_of(action, "toolName"));
  }
  if (*type == "networkAccess") return network_summary(action);
  if (*type == "requestPermissions") return text_of(action, "reason");
  return *type;
}

std::optional<records::GuardDenial> read_guard_denial(const Json& params) {
  const Json* review = member_of(params, "review");
  const std::string* status = review ? string_member(*review, "status") : nullptr;
  const std::string* thread_id = string_member(params, "threadId");
  const std::string* review_id = string_member(params, "reviewId");
  if (!status || *status != "denied" || !thread_id || !review_id) return std::nullopt;

  const std::string turn_id = text_of(params, "turnId");
  const Json* action_value = member_of(params, "action");
  const Json action = action_value ? *action_value : Json(nullptr);
  auto copy_or_null = [&](std::string_view key) {
    const Json* value = member_of(params, key);
    return value ? *value : Json(nullptr);
  };

  Json event = Json::object();
  event["id"] = *review_id;
  event["turn_id"] = turn_id;
  event["started_at_ms"] = copy_or_null("startedAtMs");
  event["completed_at_ms"] = copy_or_null("completedAtMs");
  event["status"] = "denied";
  event["action"] = snake_case_action(action);
  copy_present(event, "target_item_id", params, "targetItemId");
  copy_present(event, "risk_level", *review, "riskLevel");
  copy_present(event, "user_authorization", *review, "userAuthorization");
  copy_present(event, "rationale", *review, "rationale");
  if (const std::string* source = string_member(params, "decisionSource"))
    event["decision_source"] = to_snake_case(*source);

  records::GuardDenial denial{
      .thread_id = *thread_id,
      .turn_id = turn_id,
      .review_id = *review_id,
      .action_summary = guard_action_summary(action),
      .rationale = std::nullopt,
      .risk_level = kestrov_kernel::string_member_copy(*review, "riskLevel"),
      .event = std::move(event),
  };
  if (const std::string* rationale = string_member(*review, "rationale");
      rationale && !kestrov_kernel::trim_unicode(*rationale).empty())
    denial.rationale = *rationale;
  return denial;
}

}  // namespace kestrov_ide_engine::mapping
