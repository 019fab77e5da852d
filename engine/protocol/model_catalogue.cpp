#include "engine/protocol/model_catalogue.h"

#include <algorithm>

#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::protocol {

using kestrov_kernel::Json;
using kestrov_kernel::json_u64;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;

namespace {

constexpr std::uint64_t FALLBACK_CONTEXT_WINDOW = 128000;
constexpr std::uint64_t OUTPUT_TOKEN_CAP = 32000;

// A JSON integer above 0 (never a fraction, a negative number or text).
std::optional<std::uint64_t> positive_integer(const Json* value) {
  auto number = json_u64(value);
  if (number && *number > 0) return number;
  return std::nullopt;
}

// The member's string, trimmed; empty when it is absent or not a string.
std::string trimmed_string(const Json& object, const char* key) {
  const std::string* text = string_member(object, key);
  return text ? std::string(kestrov_kernel::trim_unicode(*text)) : std::string();
}

bool accepts_images(const Json& model) {
  const Json* modalities = member_of(model, "input_modalities");
  if (modalities == nullptr || !modalities->is_array()) return true;
  return std::ranges::any_of(*modalities, [](const Json& kind) { return kind == "image"; });
}

std::vector<std::string> reasoning_levels(const Json& model) {
  std::vector<std::string> levels;
  const Json* supported = member_of(model, "supported_reasoning_levels");
  if (supported == nullptr || !supported->is_array()) return levels;
  for (const Json& level : *supported) {
    const std::string* effort = string_member(level, "effort");
    if (effort == nullptr) continue;
    const std::string& word = *effort;
    if (word == "none" || word == "off") continue;
    levels.push_back(word);
  }
  return levels;
}

}  // namespace

std::optional<HarnessModel> harness_model_from_json(const Json& value) {
  const std::string* slug = string_member(value, "slug");
  if (slug == nullptr || kestrov_kernel::trim_unicode(*slug).empty()) return std::nullopt;

  HarnessModel model;
  model.slug = *slug;

  const Json* extensions = member_of(value, "kestrov");
  const Json* own_window = extensions ? member_of(*extensions, "context_window") : nullptr;
  const Json* own_output = extensions ? member_of(*extensions, "max_output_tokens") : nullptr;
  model.context_window =
      positive_integer(own_window)
          .or_else([&] { return positive_integer(member_of(value, "context_window")); })
          .value_or(FALLBACK_CONTEXT_WINDOW);
  std::uint64_t output_cap =
      std::min(positive_integer(own_output).value_or(OUTPUT_TOKEN_CAP), OUTPUT_TOKEN_CAP);
  model.max_output_tokens = std::min(model.context_window / 4, output_cap);

  model.accepts_images = accepts_images(value);
  model.reasoning_levels = reasoning_levels(value);
  std::string default_level = trimmed_string(value, "default_reasoning_level");
  if (std::ranges::find(model.reasoning_levels, default_level) != model.reasoning_levels.end()) {
    model.default_reasoning_level = std::move(default_level);
  }
  model.display_name = trimmed_string(value, "display_name");
  if (model.display_name.empty()) model.display_name = model.slug;
  model.description = trimmed_string(value, "description");
  return model;
}

std::vector<HarnessModel> harness_models_from_catalogue(const Json& document) {
  std::vector<HarnessModel> models;
  const Json* list = member_of(document, "models");
  if (list == nullptr || !list->is_array()) return models;
  for (const Json& entry : *list) {
    if (auto model = harness_model_from_json(entry)) models.push_back(std::move(*model));
  }
  return models;
}

}  // namespace kestrov_ide_engine::protocol
