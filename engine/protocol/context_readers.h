#pragma once

// Readers that turn what an engine reports into values the window shows: why a Chat AI
// conversation no longer fits, a conversation's stored context settings, and whether the core
// is too old for a request.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

// What the Chat AI service kept when a conversation outgrew its context window.
struct ContextFullInfo {
  std::optional<std::uint64_t> context_window;  // only when the service reported more than 0
  std::string reason = "context";               // "context" or "history"
  std::optional<std::string> kept_from;         // trimmed, never empty
  std::uint64_t earlier_messages = 0;
  std::uint64_t kept_messages = 0;

  bool operator==(const ContextFullInfo&) const = default;
};

// The service's error code of a full context.
inline constexpr std::string_view CHAT_CONTEXT_FULL_CODE = "CHAT_CONTEXT_FULL";

// The details of a "CHAT_CONTEXT_FULL" error, from the error body's code and details texts;
// none for any other error. Details that are absent or not JSON give every default.
std::optional<ContextFullInfo> parse_context_info(std::optional<std::string_view> code,
                                                  std::optional<std::string_view> details);

// The context settings of a Chat AI conversation.
struct ChatContext {
  std::string mode;  // "compact" or "recent"
  std::optional<std::string> summary;
  std::uint64_t summarized = 0;
  std::optional<std::uint64_t> saved_tokens;

  bool operator==(const ChatContext&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ChatContext& out);

// The conversation's "context" member; none when absent, unreadable or without a mode.
std::optional<ChatContext> chat_context_of(const kestrov_kernel::Json& conversation);

}  // namespace kestrov_ide_engine::protocol
