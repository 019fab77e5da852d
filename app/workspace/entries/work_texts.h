#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/workspace/steps/command_text.h"

// The texts of the tool-work rows: kind labels, durations, tool titles and preview-tool
// labels. Pure functions of their arguments and the UI language.
namespace kestrov_ide::workspace::entries {

// "45s", "1m 05s", "1h 2m 05s".
std::string format_seconds(std::uint64_t seconds);
// A command's duration: none below 100 ms, "{}ms" below a second, then whole seconds.
std::optional<std::string> command_duration_text(std::optional<std::int64_t> milliseconds);
// A tool call's duration: "{}ms" below a second, then seconds with one decimal ("1.5s").
std::optional<std::string> tool_duration_text(std::optional<std::int64_t> milliseconds);

// "Read", "Grep", "List" or "Shell" in the UI language.
std::string_view command_kind_label(steps::CommandKind kind);
// The icon of a command kind, by file name ("file-text").
std::string_view command_kind_icon(steps::CommandKind kind);

// What a browser-preview tool did ("Read the page's text"); none for another tool.
std::optional<std::string_view> preview_action_label(std::string_view tool_name);
// "{server} · {tool}" with a server, else the preview tool's sentence, else the tool name.
std::string tool_call_title(std::string_view tool_name, const std::optional<std::string>& server);
// Whether a tool call's error says the user refused the call.
bool is_user_rejection(std::string_view error);

}  // namespace kestrov_ide::workspace::entries
