#include "app/workspace/entries/work_texts.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;

// Commands shorter than this show no duration: it would only flicker past.
constexpr std::int64_t SHORTEST_SHOWN_COMMAND_MS = 100;

}  // namespace

std::string format_seconds(std::uint64_t seconds) {
  if (seconds < 60) return fmt::format("{}s", seconds);
  if (seconds < 3600) return fmt::format("{}m {:02}s", seconds / 60, seconds % 60);
  return fmt::format("{}h {}m {:02}s", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::optional<std::string> command_duration_text(std::optional<std::int64_t> milliseconds) {
  if (!milliseconds || *milliseconds < SHORTEST_SHOWN_COMMAND_MS) return std::nullopt;
  if (*milliseconds < 1000) return fmt::format("{}ms", *milliseconds);
  return format_seconds(static_cast<std::uint64_t>(*milliseconds / 1000));
}

std::optional<std::string> tool_duration_text(std::optional<std::int64_t> milliseconds) {
  if (!milliseconds) return std::nullopt;
  if (*milliseconds < 1000) return fmt::format("{}ms", *milliseconds);
  return fmt::format("{:.1f}s", static_cast<double>(*milliseconds) / 1000.0);
}

std::string_view command_kind_label(steps::CommandKind kind) {
  switch (kind) {
    case steps::CommandKind::Read:
      return tr("Đọc", "Read");
    case steps::CommandKind::Grep:
      return "Grep";
    case steps::CommandKind::List:
      return tr("Liệt kê", "List");
    case steps::CommandKind::Shell:
      break;
  }
  return "Shell";
}

std::string_view command_kind_icon(steps::CommandKind kind) {
  switch (kind) {
    case steps::CommandKind::Read:
      return "file-text";
    case steps::CommandKind::Grep:
      return "search";
    case steps::CommandKind::List:
      return "folder";
    case steps::CommandKind::Shell:
      break;
  }
  return "square-terminal";
}

std::optional<std::string_view> preview_action_label(std::string_view tool_name) {
  struct Label {
    std::string_view tool;
    kestrov_kernel::TextPair text;
  };
  static constexpr std::array<Label, 6> LABELS = {{
      {"preview_open", {"Mở trang trên Xem trước", "Opened the page in the preview"}},
      {"preview_read", {"Đọc chữ trên trang", "Read the page's text"}},
      {"preview_console", {"Đọc console của trang", "Read the page's console"}},
      {"preview_click", {"Bấm trên trang", "Clicked on the page"}},
      {"preview_type", {"Gõ vào trang", "Typed on the page"}},
      {"preview_screenshot", {"Chụp trang trên Xem trước", "Took a screenshot of the preview"}},
  }};
  for (const Label& label : LABELS)
    if (label.tool == tool_name) return label.text.pick();
  return std::nullopt;
}

std::string tool_call_title(std::string_view tool_name, const std::optional<std::string>& server) {
  if (server) return fmt::format("{} · {}", *server, tool_name);
  if (const auto label = preview_action_label(tool_name)) return std::string(*label);
  return std::string(tool_name);
}

bool is_user_rejection(std::string_view error) {
  return kestrov_kernel::ascii_lower(error).find("user rejected mcp tool call") !=
         std::string::npos;
}

}  // namespace kestrov_ide::workspace::entries
