#include "engine/core/core_answers.h"
#include "kernel/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kestrov_ide_engine::core {

using kestrov_kernel::Json;

namespace {

std::int64_t integer_or_zero(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return 0;
  return it->get<std::int64_t>();
}

}  // namespace

std::string trimmed_text(std::string_view text) {
  return std::string(kestrov_kernel::trim_unicode(text));
}

std::expected<Json, std::string> required_member(const Json& answer, const char* key) {
  if (!answer.is_object()) return std::unexpected(std::string("invalid type: expected a map"));
  auto it = answer.find(key);
  if (it == answer.end()) return std::unexpected(fmt::format("missing field `{}`", key));
  return *it;
}

std::optional<std::string> optional_text(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::expected<ThreadSummary, std::string> clone_thread_record(
    const Json& thread, const std::optional<std::string>& model_override) {
  auto id = required_member(thread, "id");
  if (!id) return std::unexpected(id.error());
  if (!id->is_string()) return std::unexpected(std::string("invalid type for `id`"));
  ThreadSummary summary;
  summary.id = id->get<std::string>();
  summary.title = trimmed_text(optional_text(thread, "name").value_or(""));
  if (auto cwd = optional_text(thread, "cwd"); cwd && !cwd->empty()) summary.cwd = *cwd;
  if (model_override) {
    if (!model_override->empty()) summary.model = *model_override;
  } else if (auto model = optional_text(thread, "model"); model && !model->empty()) {
    summary.model = *model;
  }
  summary.updated_at =
      std::max(integer_or_zero(thread, "createdAt"), integer_or_zero(thread, "updatedAt"));
  auto status = thread.find("status");
  summary.active = status != thread.end() && optional_text(*status, "type") == "active";
  summary.flag = true;
  return summary;
}

std::expected<LoadedThread, std::string> loaded_thread_from(
    const Json& thread, const std::optional<std::string>& model_override,
    const std::optional<std::string>& effort, const std::optional<std::string>& service_tier,
    const std::optional<Json>& page) {
  auto summary = clone_thread_record(thread, model_override);
  if (!summary) return std::unexpected(summary.error());
  LoadedThread loaded;
  loaded.summary = std::move(*summary);
  auto chosen_effort = effort ? effort : optional_text(thread, "reasoningEffort");
  if (chosen_effort) {
    std::string cleaned = kestrov_kernel::ascii_lower(trimmed_text(*chosen_effort));
    if (!cleaned.empty()) loaded.reasoning_effort = std::move(cleaned);
  }
  if (service_tier) {
    std::string tier = kestrov_kernel::ascii_lower(trimmed_text(*service_tier));
    loaded.service_tier = tier == "default"                      ? ServiceTier::Default
                          : tier == "fast" || tier == "priority" ? ServiceTier::Fast
                                                                 : ServiceTier::Unknown;
  }
  if (page) {
    if (page->is_array()) loaded.turns.assign(page->rbegin(), page->rend());
  } else if (auto turns = thread.find("turns"); turns != thread.end() && turns->is_array()) {
    loaded.turns.assign(turns->begin(), turns->end());
  }
  return loaded;
}

}  // namespace kestrov_ide_engine::core
