#include "app/workspace/prompt/queued_prompt_record.h"

#include <charconv>
#include <string_view>

#include "kernel/json_lookup.h"
#include "kernel/json_text.h"

namespace kestrov_ide::workspace::prompt {

namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::Json;

std::optional<std::uint64_t> number_of(std::string_view id) {
  if (!id.starts_with("q-")) return std::nullopt;
  id.remove_prefix(2);
  std::uint64_t number = 0;
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  if (error != std::errc() || end != id.data() + id.size() || number == 0) return std::nullopt;
  return number;
}

std::optional<EngineKind> engine_of(const Json& payload) {
  auto kind = kestrov_kernel::json_u64(kestrov_kernel::member_of(payload, "engine"));
  if (!kind || *kind > static_cast<std::uint64_t>(EngineKind::Harness)) return std::nullopt;
  return static_cast<EngineKind>(*kind);
}

}  // namespace

std::string queued_prompt_payload(const QueuedPrompt& prompt) {
  Json attachments = Json::array();
  for (const ComposerAttachment& attachment : prompt.attachments)
    attachments.push_back(Json{{"label", attachment.label}, {"path", attachment.path.string()}});
  Json payload = {{"text", prompt.text},
                  {"command", kestrov_kernel::optional_json(prompt.command)},
                  {"engine", static_cast<std::uint64_t>(prompt.engine)},
                  {"attachments", std::move(attachments)}};
  // Texts that are not UTF-8 cannot be written as JSON; the row then keeps its shown text.
  try {
    return payload.dump();
  } catch (const Json::exception&) {
    return {};
  }
}

std::optional<QueuedPrompt> queued_prompt_from_outbox(const kestrov_runtime::OutboxEntry& entry) {
  auto number = number_of(entry.id);
  if (!number) return std::nullopt;
  QueuedPrompt prompt{.session_key = entry.session_id,
                      .text = entry.prompt,
                      .display_text = entry.prompt,
                      .number = *number};
  if (!entry.payload) return prompt;
  auto document = kestrov_kernel::parse_json_document(*entry.payload);
  if (!document || !document->value.is_object()) return prompt;
  const Json& payload = document->value;
  if (const std::string* text = kestrov_kernel::string_member(payload, "text")) prompt.text = *text;
  prompt.command = kestrov_kernel::string_member_copy(payload, "command");
  if (auto engine = engine_of(payload)) prompt.engine = *engine;
  if (const Json* list = kestrov_kernel::member_of(payload, "attachments");
      list && list->is_array()) {
    for (const Json& item : *list) {
      auto label = kestrov_kernel::string_member_copy(item, "label");
      auto path = kestrov_kernel::string_member_copy(item, "path");
      if (label && path) prompt.attachments.push_back({.label = *label, .path = *path});
    }
  }
  return prompt;
}

}  // namespace kestrov_ide::workspace::prompt
