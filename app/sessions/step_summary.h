#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

// Pieces of the one-line description of a session step (the session board, its
// overview and the activity feed), usable without the timeline's item type: the
// item's summary is built from `first_meaningful_line` and `step_file_name`, then
// cut with `cut_step_summary`, and shown with one of the icons below.
namespace kestrov_ide::sessions {

// The longest summary kept whole, in characters.
inline constexpr std::size_t STEP_SUMMARY_CHARS = 160;

// The icon shown in front of a step summary, by step kind.
namespace step_icons {
inline constexpr std::string_view USER = "icons/user.svg";
inline constexpr std::string_view MESSAGE = "icons/message-circle.svg";  // agent message, plan
inline constexpr std::string_view TODO = "icons/list-todo.svg";
inline constexpr std::string_view COMMAND = "icons/square-terminal.svg";
inline constexpr std::string_view FILE_CHANGE = "icons/file-diff.svg";
inline constexpr std::string_view TOOL = "icons/blocks.svg";  // tool and MCP tool calls
inline constexpr std::string_view SUBAGENT = "icons/bot.svg";
inline constexpr std::string_view IMAGE = "icons/image.svg";
inline constexpr std::string_view WEB_SEARCH = "icons/globe.svg";
}  // namespace step_icons

// One step as a row: its icon and its (cut) summary.
struct StepRow {
  std::string_view icon;
  std::string summary;

  bool operator==(const StepRow&) const = default;
};

// The first line (split at line feeds) that is not empty once trimmed of white
// space, stripped of its leading "#" marks and trimmed again; none when every
// line is blank or only marks.
std::optional<std::string> first_meaningful_line(std::string_view text);

// A summary of at most STEP_SUMMARY_CHARS characters unchanged; a longer one cut
// after that many characters and ended with "…".
std::string cut_step_summary(std::string summary);

// The last component of a path ("src/a.rs" -> "a.rs"), or the whole path when it
// names no file ("/", "..", "").
std::string step_file_name(std::string_view path);

// A JSON string with its white space runs collapsed to single spaces and trimmed,
// when that leaves 1 to 60 characters; none otherwise (and for any other value).
std::optional<std::string> short_reply_text(const nlohmann::ordered_json& value);

// The "id" (which must be a string) and "name" (empty unless a string) members of
// a JSON object; none without a string id.
std::optional<std::pair<std::string, std::string>> id_and_name(const nlohmann::ordered_json& value);

}  // namespace kestrov_ide::sessions
