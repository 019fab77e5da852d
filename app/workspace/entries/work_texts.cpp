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

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view candidate : names)
    if (name == candidate) return true;
  return false;
}

std::string removed_all(std::string text, std::string_view marker) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
    text.erase(at, marker.size());
  return text;
}

// Links "[text](target)" keep their text; a "[" without both "](" and ")" stays.
std::string link_texts(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('[', at);
    if (open == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    const std::size_t middle = text.find("](", open + 1);
    const std::size_t close =
        middle == std::string_view::npos ? std::string_view::npos : text.find(')', middle + 2);
    if (close == std::string_view::npos) {
      out.push_back('[');
      at = open + 1;
      continue;
    }
    out.append(text.substr(open + 1, middle - open - 1));
    at = close + 1;
  }
  if (at < text.size()) out.append(text.substr(at));
  return out;
}

std::string collapsed_white_space(std::string_view text) {
  std::string out;
  bool pending_space = false;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = kestrov_kernel::decode_utf8(text, at);
    if (kestrov_kernel::is_unicode_whitespace(c)) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out.push_back(' ');
    pending_space = false;
    kestrov_kernel::append_utf8(out, c);
  }
  return out;
}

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

std::string subagent_action_label(std::string_view name, std::uint64_t agent_count) {
  if (is_one_of(name, {"spawn", "spawnAgent", "spawn_agent"})) {
    if (agent_count <= 1)
      return std::string(tr("Sub-agent · Mở tác vụ con", "Sub-agent · Spawned agent"));
    return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
               ? fmt::format("Sub-agent · Spawned {} agents", agent_count)
               : fmt::format("Sub-agent · Mở {} tác vụ con", agent_count);
  }
  if (is_one_of(name, {"sendInput", "send_input", "sendMessage"}))
    return std::string(tr("Sub-agent · Gửi chỉ dẫn", "Sub-agent · Sent instructions"));
  if (is_one_of(name, {"wait", "waitAgent", "wait_agent"}))
    return std::string(tr("Sub-agent · Đợi kết quả", "Sub-agent · Waiting for result"));
  if (is_one_of(name, {"close", "closeAgent", "close_agent"}))
    return std::string(tr("Sub-agent · Đóng tác vụ con", "Sub-agent · Closed agent"));
  return "Sub-agent";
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

std::string strip_inline_markdown(std::string_view line) {
  std::string_view text = kestrov_kernel::trim_unicode(line);
  while (text.starts_with('#')) text.remove_prefix(1);
  text = kestrov_kernel::trim_unicode(text);
  for (std::string_view mark : {"- ", "* ", "+ ", "> "}) {
    if (text.starts_with(mark)) {
      text = kestrov_kernel::trim_unicode(text.substr(mark.size()));
      break;
    }
  }
  std::string plain = link_texts(text);
  for (std::string_view marker : {"**", "__", "~~", "`"})
    plain = removed_all(std::move(plain), marker);
  return collapsed_white_space(plain);
}

}  // namespace kestrov_ide::workspace::entries
