#include "engine/protocol/models.h"

#include "engine/protocol/record_reading.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::protocol {

JsonStatus read_json(JsonIn in, ReasoningEffortOption& out) {
  return read_record(in, {"struct ReasoningEffortOption"},
                     {required_field("reasoningEffort", out.reasoning_effort),
                      default_field("description", out.description)});
}

JsonStatus read_json(JsonIn in, ServiceTierOption& out) {
  return read_record(in, {"struct ServiceTierOption"},
                     {required_field("id", out.id), default_field("name", out.name)});
}

JsonStatus read_json(JsonIn in, Model& out) {
  return read_record(
      in, {"struct Model"},
      {required_field("id", out.id), default_field("model", out.model),
       default_field("displayName", out.display_name),
       default_field("description", out.description), default_field("hidden", out.hidden),
       default_field("isDefault", out.is_default),
       default_field("supportedReasoningEfforts", out.supported_reasoning_efforts),
       optional_field("defaultReasoningEffort", out.default_reasoning_effort),
       default_field("serviceTiers", out.service_tiers),
       optional_field("contextWindow", out.context_window),
       optional_field("maxContextWindow", out.max_context_window)});
}

JsonStatus read_json(JsonIn in, ModelListResponse& out) {
  return read_record(
      in, {"struct ModelListResponse"},
      {default_field("data", out.data), optional_field("nextCursor", out.next_cursor)});
}

JsonRead<ModelListResponse> ModelListResponse::deserialize(Json value) {
  return read_json_value<ModelListResponse>(std::move(value));
}

namespace {

std::optional<std::int64_t> positive(std::optional<std::int64_t> tokens) {
  if (tokens && *tokens > 0) return tokens;
  return std::nullopt;
}

}  // namespace

ModelRecord model_record_from_core(Model model) {
  ModelRecord record;
  record.display_name = model.display_name.empty() ? model.id : std::move(model.display_name);
  record.id = std::move(model.id);
  record.description = std::move(model.description);
  record.efforts.reserve(model.supported_reasoning_efforts.size());
  for (auto& option : model.supported_reasoning_efforts) {
    record.efforts.push_back(std::move(option.reasoning_effort));
  }
  record.default_effort = std::move(model.default_reasoning_effort);
  record.context_window = positive(model.context_window);
  record.max_context_window = positive(model.max_context_window);
  record.is_default = model.is_default;
  for (const auto& tier : model.service_tiers) {
    if (kestrov_kernel::ascii_lower(tier.name) == "fast") {
      record.fast = true;
      break;
    }
  }
  return record;
}

}  // namespace kestrov_ide_engine::protocol
