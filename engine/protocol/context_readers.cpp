#include "engine/protocol/context_readers.h"

#include <array>

#include "engine/protocol/record_reading.h"
#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::protocol {

using kestrov_kernel::json_u64;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;

std::optional<ContextFullInfo> parse_context_info(std::optional<std::string_view> code,
                                                  std::optional<std::string_view> details) {
  if (!code || *code != CHAT_CONTEXT_FULL_CODE) return std::nullopt;
  ContextFullInfo info;
  if (!details) return info;
  Json parsed = Json::parse(*details, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return info;
  const Json* error = member_of(parsed, "error");
  if (error == nullptr) return info;

  const std::string* reason = string_member(*error, "reason");
  if (reason != nullptr && *reason == "history") info.reason = "history";
  info.earlier_messages = json_u64(member_of(*error, "earlier_messages")).value_or(0);
  info.kept_messages = json_u64(member_of(*error, "kept_messages")).value_or(0);
  if (const std::string* kept_from = string_member(*error, "kept_from")) {
    std::string_view trimmed = kestrov_kernel::trim_unicode(*kept_from);
    if (!trimmed.empty()) info.kept_from = std::string(trimmed);
  }
  auto window = json_u64(member_of(*error, "context_window"));
  if (window && *window > 0) info.context_window = window;
  return info;
}

JsonStatus read_json(JsonIn in, ChatContext& out) {
  return read_record(in, {"struct ChatContext"},
                     {required_field("mode", out.mode), optional_field("summary", out.summary),
                      default_field("summarized", out.summarized),
                      optional_field("saved_tokens", out.saved_tokens)});
}

std::optional<ChatContext> chat_context_of(const Json& conversation) {
  const Json* context = member_of(conversation, "context");
  if (context == nullptr) return std::nullopt;
  auto read = kestrov_kernel::read_json_value<ChatContext>(*context);
  if (!read || read->mode.empty()) return std::nullopt;
  return std::move(*read);
}

}  // namespace kestrov_ide_engine::protocol
