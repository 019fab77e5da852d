#include "engine/protocol/chat_features.h"

#include <limits>

#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::protocol {

using kestrov_kernel::Json;
using kestrov_kernel::json_u64;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;

namespace {

// The member `first` when present, whatever it holds, else `second`.
const Json* preferred_member(const Json& value, std::string_view first, std::string_view second) {
  const Json* member = member_of(value, first);
  return member != nullptr ? member : member_of(value, second);
}

// The trimmed text of a string value; empty for anything else.
std::string_view trimmed_text(const Json* value) {
  if (value == nullptr || !value->is_string()) return {};
  return kestrov_kernel::trim_unicode(value->get_ref<const std::string&>());
}

std::string string_or_empty(const Json& value, std::string_view key) {
  const std::string* text = string_member(value, key);
  return text != nullptr ? *text : std::string();
}

}  // namespace

std::optional<SkillEntry> read_skill_entry(const Json& value) {
  std::string_view id = trimmed_text(preferred_member(value, "key", "id"));
  if (id.empty()) return std::nullopt;

  SkillEntry entry;
  entry.id = std::string(id);
  std::string_view name = trimmed_text(preferred_member(value, "name", "title"));
  entry.name = name.empty() ? entry.id : std::string(name);

  const Json* summary = member_of(value, "summary");
  if (summary != nullptr && summary->is_string()) {
    entry.summary_vi = summary->get<std::string>();
    entry.summary_en = entry.summary_vi;
  } else if (summary != nullptr && summary->is_object()) {
    entry.summary_vi = string_or_empty(*summary, "vi");
    entry.summary_en = string_or_empty(*summary, "en");
  } else {
    entry.summary_vi = string_or_empty(value, "description");
    entry.summary_en = entry.summary_vi;
  }

  // The low 32 bits of a non-negative count.
  if (auto tokens = json_u64(member_of(value, "prompt_tokens"))) {
    entry.prompt_tokens =
        static_cast<std::uint32_t>(*tokens & std::numeric_limits<std::uint32_t>::max());
  }
  return entry;
}

std::optional<ToolEntry> read_tool_entry(const Json& value) {
  const std::string* name = string_member(value, "name");
  if (name == nullptr || name->empty()) return std::nullopt;
  return ToolEntry{*name, string_or_empty(value, "description")};
}

std::optional<std::string> input_part_text(const PromptInputPart& part) {
  if (const auto* text = std::get_if<PromptInputPart::Text>(&part.value)) return text->text;
  if (const auto* mention = std::get_if<PromptInputPart::Mention>(&part.value)) {
    return "@" + mention->name;
  }
  if (const auto* skill = std::get_if<PromptInputPart::Skill>(&part.value))
    return "$" + skill->name;
  return std::nullopt;
}

}  // namespace kestrov_ide_engine::protocol
