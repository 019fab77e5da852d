#include "engine/mapping/core_notification_mapping.h"

#include <fmt/format.h>

#include <array>
#include <limits>

#include "engine/mapping/file_changes.h"
#include "engine/mapping/goal_and_plan.h"
#include "engine/mapping/guard_denial.h"
#include "engine/mapping/item_mapping.h"
#include "engine/mapping/thread_list_paging.h"
#include "kernel/json_lookup.h"
#include "kernel/json_record.h"
#include "kernel/text.h"
#include "kernel/time.h"

namespace kestrov_ide_engine::mapping {

namespace {

using api::EngineEvent;
using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;
using Events = std::vector<EngineEvent>;

// Notifications passed on whole for the pages that read them.
constexpr std::array<std::string_view, 5> PASSED_ON = {
    "model/rerouted",         "turn/diff/updated",         "thread/search/partial",
    "thread/section/changed", "thread/prediction/updated",
};

std::optional<std::string> present(const std::string& thread_id) {
  if (thread_id.empty()) return std::nullopt;
  return thread_id;
}

std::optional<std::string> trimmed_member(const Json& object, std::string_view key) {
  const std::string* text = string_member(object, key);
  if (!text) return std::nullopt;
  std::string_view trimmed = kestrov_kernel::trim_unicode(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// Reads the member `key` of params as T; none when it is absent or does not read.
template <class T>
std::optional<T> read_member(const Json& params, std::string_view key) {
  const Json* value = member_of(params, key);
  if (!value) return std::nullopt;
  auto read = kestrov_kernel::read_json_value<T>(*value);
  if (!read) return std::nullopt;
  return std::move(*read);
}

std::uint64_t now_seconds() {
  return static_cast<std::uint64_t>(kestrov_kernel::now_ms() / 1000);
}

EngineEvent error_notice(const Json& params, const std::string& thread_id) {
  const Json* error = member_of(params, "error");
  static const Json none;
  const Json& err = error ? *error : none;
  const std::string* message = string_member(err, "message");
  const Json* will_retry = member_of(params, "willRetry");

  timeline::NoticeDetail detail;
  detail.retrying = will_retry && will_retry->is_boolean() && will_retry->get<bool>();
  if (const Json* info = member_of(err, "vidizErrorInfo")) {
    if (info->is_string()) {
      detail.code = info->get<std::string>();
    } else if (info->is_object() && !info->empty()) {
      auto first = info->begin();
      detail.code = first.key();
      const Json* status = member_of(first.value(), "httpStatusCode");
      std::optional<std::uint64_t> code = kestrov_kernel::json_u64(status);
      if (code && *code <= std::numeric_limits<std::uint16_t>::max())
        detail.status_code = static_cast<std::uint16_t>(*code);
    }
  }
  detail.details = trimmed_member(err, "additionalDetails");
  detail.turn_id = trimmed_member(params, "turnId");
  detail.at = now_seconds();
  // The core retries by itself: a warning, not an error.
  const std::uint8_t level = detail.retrying ? 1 : 2;
  return EngineEvent::Notice{message ? *message : "unknown error", present(thread_id),
                             std::move(detail), level};
}

Events warning_notice(const Json& params, const std::string& thread_id) {
  const std::string* message = string_member(params, "message");
  if (!message) return {};
  return {EngineEvent::Notice{*message, present(thread_id), std::nullopt, 1}};
}

Events thread_started(const Json& params) {
  const Json* thread = member_of(params, "thread");
  if (!thread) return {};
  auto read = protocol::Thread::deserialize(*thread);
  if (!read) return {};
  return {EngineEvent::ThreadStarted{mapping::clone_thread_record(*read, std::nullopt)}};
}

Events goal_updated(const Json& params, std::string thread_id) {
  const Json* goal_value = member_of(params, "goal");
  std::optional<timeline::ThreadGoal> goal =
      goal_value ? parse_thread_goal(*goal_value) : std::nullopt;
  if (thread_id.empty() && goal_value) {
    const Json* id = object_thread_id(*goal_value);
    if (id && id->is_string()) thread_id = id->get<std::string>();
  }
  if (thread_id.empty()) return {};
  return {EngineEvent::GoalChanged{std::move(goal), std::move(thread_id)}};
}

api::TurnOutcome outcome_of(protocol::TurnStatus status) {
  switch (status) {
    case protocol::TurnStatus::Interrupted:
      return api::TurnOutcome::Interrupted;
    case protocol::TurnStatus::Failed:
      return api::TurnOutcome::Failed;
    default:
      return api::TurnOutcome::Completed;
  }
}

Events item_event(const std::string& method, const Json& params, const std::string& thread_id) {
  const Json* item = member_of(params, "item");
  if (!item) return {};
  MappedItem mapped = map_thread_item(*item);
  bool completed = method == "item/completed";
  if (!completed) {
    // A message, reasoning or plan still grows by deltas after it started.
    const auto& kind = mapped.item;
    const bool grows = kind.get_if<timeline::TimelineItem::Agent>() ||
                       kind.get_if<timeline::TimelineItem::Reasoning>() ||
                       kind.get_if<timeline::TimelineItem::Plan>();
    completed = mapped.finished && !grows;
  }
  return {EngineEvent::ItemUpdated{std::move(mapped.item), thread_id,
                                   string_field_or_empty(params, "turnId"), std::move(mapped.id),
                                   completed}};
}

Events plan_updated(const Json& params, const std::string& thread_id) {
  std::string turn_id = string_field_or_empty(params, "turnId");
  const Json* plan = member_of(params, "plan");
  std::vector<timeline::PlanStep> steps =
      plan ? plan_steps(*plan) : std::vector<timeline::PlanStep>{};
  if (steps.empty()) return {};
  std::string key = fmt::format("todo:{}", turn_id);
  return {EngineEvent::ItemUpdated{
      timeline::TimelineItem::StepList{std::move(steps), trimmed_member(params, "explanation")},
      thread_id, std::move(turn_id), std::move(key), true}};
}

Events reasoning_delta(const Json& params, const std::string& thread_id) {
  std::uint64_t index = kestrov_kernel::json_u64(member_of(params, "summaryIndex")).value_or(0);
  return {EngineEvent::ReasoningDelta{thread_id, string_field_or_empty(params, "itemId"),
                                      string_field_or_empty(params, "delta"), index}};
}

Events gateway_sign_in(const Json& params) {
  Events events;
  if (const std::string* url = string_member(params, "authUrl"); url && !url->empty())
    events.push_back(EngineEvent::SignInUrl{*url, true});
  std::optional<std::string> error;
  if (const std::string* text = string_member(params, "error")) error = *text;
  const std::string* status = string_member(params, "status");
  if (!status) return events;
  if (*status == "notReady")
    events.push_back(EngineEvent::SignInStatus{std::nullopt, false, true});
  else if (*status == "succeeded")
    events.push_back(EngineEvent::SignInStatus{std::nullopt, true, true});
  else if (*status == "failed")
    events.push_back(
        EngineEvent::SignInStatus{error ? *error : default_sign_in_error(), false, true});
  return events;
}

}  // namespace

std::string string_field_or_empty(const Json& object, std::string_view key) {
  const std::string* text = string_member(object, key);
  return text ? *text : std::string();
}

std::optional<std::string> turn_error_text(const protocol::Turn& turn) {
  if (!turn.error) return std::nullopt;
  if (turn.error->additional_details) {
    std::string_view details = kestrov_kernel::trim_unicode(*turn.error->additional_details);
    if (!details.empty()) return fmt::format("{} ({})", turn.error->message, details);
  }
  return turn.error->message;
}

const Json* object_thread_id(const Json& object) {
  if (const Json* id = member_of(object, "threadId")) return id;
  return member_of(object, "thread_id");
}

std::string default_sign_in_error() {
  return "the sign-in failed";
}

api::TokenUsageSummary token_usage_summary(const protocol::ThreadTokenUsage& usage) {
  return api::TokenUsageSummary{
      .context_window = usage.model_context_window,
      .input_tokens = usage.total.input_tokens,
      .cached_input_tokens = usage.total.cached_input_tokens,
      .output_tokens = usage.total.output_tokens,
      .total_tokens = usage.total.total_tokens,
      .last_total_tokens = usage.last.total_tokens,
  };
}

std::vector<EngineEvent> map_core_notification(std::uint64_t generation, const std::string& method,
                                               const Json& params) {
  const std::string thread_id = string_field_or_empty(params, "threadId");
  if (method == "error") return {error_notice(params, thread_id)};
  if (method == "warning" || method == "configWarning" || method == "deprecationNotice")
    return warning_notice(params, thread_id);
  if (method == "thread/started") return thread_started(params);
  if (method == "thread/name/updated") {
    const std::string* name = string_member(params, "threadName");
    if (!name) return {};
    return {EngineEvent::ThreadNameChanged{thread_id, *name}};
  }
  if (method == "thread/status/changed") {
    auto status = read_member<protocol::ThreadStatus>(params, "status");
    return {EngineEvent::ThreadActivity{thread_id, status == protocol::ThreadStatus::Active}};
  }
  if (method == "thread/goal/updated") return goal_updated(params, thread_id);
  if (method == "thread/goal/cleared") {
    if (thread_id.empty()) return {};
    return {EngineEvent::GoalChanged{std::nullopt, thread_id}};
  }
  if (method == "thread/tokenUsage/updated") {
    auto usage = read_member<protocol::ThreadTokenUsage>(params, "tokenUsage");
    if (!usage) return {};
    return {EngineEvent::TokenUsageUpdated{token_usage_summary(*usage), thread_id}};
  }
  if (method == "turn/started" || method == "turn/completed") {
    auto turn = read_member<protocol::Turn>(params, "turn");
    if (!turn) return {};
    if (method == "turn/started") return {EngineEvent::TurnStarted{thread_id, turn->id}};
    return {EngineEvent::TurnCompleted{thread_id, turn->id, turn_error_text(*turn),
                                       outcome_of(turn->status)}};
  }
  if (method == "turn/plan/updated") return plan_updated(params, thread_id);
  if (method == "item/started" || method == "item/completed")
    return item_event(method, params, thread_id);
  if (method == "item/agentMessage/delta" || method == "item/plan/delta")
    return {EngineEvent::TextDelta{thread_id, string_field_or_empty(params, "itemId"),
                                   string_field_or_empty(params, "delta")}};
  if (method == "item/reasoning/textDelta" || method == "item/reasoning/summaryTextDelta" ||
      method == "item/reasoning/summaryPartAdded")
    return reasoning_delta(params, thread_id);
  if (method == "item/commandExecution/outputDelta")
    return {EngineEvent::CommandOutputDelta{thread_id, string_field_or_empty(params, "itemId"),
                                            string_field_or_empty(params, "delta")}};
  if (method == "item/fileChange/patchUpdated") {
    auto changes = read_member<std::vector<protocol::FileUpdateChange>>(params, "changes");
    return {EngineEvent::FileChangesUpdated{
        thread_id, string_field_or_empty(params, "itemId"),
        changes ? map_patch_changes(*changes) : std::vector<timeline::FileChange>{}}};
  }
  if (method == "serverRequest/resolved") {
    const Json* id = member_of(params, "requestId");
    if (!id) return {};
    auto request_id = rpc::RequestId::from_json(*id);
    if (!request_id) return {};
    return {EngineEvent::RequestResolved{thread_id, std::move(*request_id), generation}};
  }
  if (method == "account/gatewayOAuth/changed") return gateway_sign_in(params);
  if (method == "remoteControl/status/changed") {
    const std::string* status = string_member(params, "status");
    if (!status) return {};
    std::optional<std::string> environment;
    if (const std::string* id = string_member(params, "environmentId")) environment = *id;
    return {EngineEvent::RemoteControlStatus{*status, std::move(environment)}};
  }
  if (method == "item/autoApprovalReview/completed") {
    // Only refusals concern the user; other outcomes give nothing.
    auto denial = read_guard_denial(params);
    if (!denial) return {};
    return {EngineEvent::GuardDenied{std::move(*denial)}};
  }
  for (std::string_view passed : PASSED_ON)
    if (method == passed) return {EngineEvent::CoreRequest{method, present(thread_id), params}};
  return {};
}

}  // namespace kestrov_ide_engine::mapping
