#include "engine/protocol/thread_records.h"

#include "engine/protocol/record_reading.h"

namespace kestrov_ide_engine::protocol {

JsonStatus read_json(JsonIn in, ThreadStatus& out) {
  auto tag = kestrov_kernel::read_tag(in, "internally tagged enum ThreadStatus");
  if (!tag) return std::unexpected(tag.error());
  out = value_named(*tag,
                    {{"notLoaded", ThreadStatus::NotLoaded},
                     {"idle", ThreadStatus::Idle},
                     {"systemError", ThreadStatus::SystemError},
                     {"active", ThreadStatus::Active}},
                    ThreadStatus::Unknown);
  return {};
}

JsonStatus read_json(JsonIn in, TurnStatus& out) {
  auto name = kestrov_kernel::read_unit_variant_name(in, kestrov_kernel::UnitValue::NullOnly);
  if (!name) return std::unexpected(name.error());
  out = value_named(*name,
                    {{"completed", TurnStatus::Completed},
                     {"interrupted", TurnStatus::Interrupted},
                     {"failed", TurnStatus::Failed},
                     {"inProgress", TurnStatus::InProgress}},
                    TurnStatus::Unknown);
  return {};
}

JsonStatus read_json(JsonIn in, TurnError& out) {
  return read_record(in, {"struct TurnError"},
                     {required_field("message", out.message),
                      optional_field("additionalDetails", out.additional_details)});
}

JsonStatus read_json(JsonIn in, Turn& out) {
  return read_record(in, {"struct Turn"},
                     {required_field("id", out.id), default_field("items", out.items),
                      required_field("status", out.status), optional_field("error", out.error),
                      optional_field("startedAt", out.started_at),
                      optional_field("completedAt", out.completed_at)});
}

JsonStatus read_json(JsonIn in, Thread& out) {
  return read_record(
      in, {"struct Thread"},
      {required_field("id", out.id), default_field("preview", out.preview),
       optional_field("name", out.name), optional_field("model", out.model),
       optional_field("reasoningEffort", out.reasoning_effort), default_field("cwd", out.cwd),
       default_field("createdAt", out.created_at), default_field("updatedAt", out.updated_at),
       optional_field("status", out.status), optional_field("parentThreadId", out.parent_thread_id),
       default_field("turns", out.turns)});
}

JsonStatus read_json(JsonIn in, TokenUsageBreakdown& out) {
  return read_record(in, {"struct TokenUsageBreakdown"},
                     {default_field("totalTokens", out.total_tokens),
                      default_field("inputTokens", out.input_tokens),
                      default_field("cachedInputTokens", out.cached_input_tokens),
                      default_field("outputTokens", out.output_tokens),
                      default_field("reasoningOutputTokens", out.reasoning_output_tokens)});
}

JsonStatus read_json(JsonIn in, ThreadTokenUsage& out) {
  return read_record(in, {"struct ThreadTokenUsage"},
                     {default_field("total", out.total), default_field("last", out.last),
                      optional_field("modelContextWindow", out.model_context_window)});
}

JsonRead<TurnError> TurnError::deserialize(Json value) {
  return read_json_value<TurnError>(std::move(value));
}
JsonRead<Turn> Turn::deserialize(Json value) {
  return read_json_value<Turn>(std::move(value));
}
JsonRead<Thread> Thread::deserialize(Json value) {
  return read_json_value<Thread>(std::move(value));
}
JsonRead<TokenUsageBreakdown> TokenUsageBreakdown::deserialize(Json value) {
  return read_json_value<TokenUsageBreakdown>(std::move(value));
}
JsonRead<ThreadTokenUsage> ThreadTokenUsage::deserialize(Json value) {
  return read_json_value<ThreadTokenUsage>(std::move(value));
}

}  // namespace kestrov_ide_engine::protocol
