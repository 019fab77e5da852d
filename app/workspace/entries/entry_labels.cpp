#include "app/workspace/entries/entry_labels.h"

#include <array>

#include <fmt/format.h>

#include "app/workspace/sign_in/friendly_core_error.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;

struct SubagentTools {
  std::array<std::string_view, 3> names;
  std::string_view vi;
  std::string_view en;
};

// Spawning is worded apart: it counts the agents.
constexpr std::array<std::string_view, 3> SPAWN_TOOLS = {"spawn", "spawnAgent", "spawn_agent"};
constexpr std::array<SubagentTools, 3> OTHER_SUBAGENT_TOOLS = {{
    {{"wait", "waitAgent", "wait_agent"},
     "Sub-agent · Đợi kết quả",
     "Sub-agent · Waiting for result"},
    {{"sendInput", "send_input", "sendMessage"},
     "Sub-agent · Gửi chỉ dẫn",
     "Sub-agent · Sent instructions"},
    {{"close", "closeAgent", "close_agent"},
     "Sub-agent · Đóng tác vụ con",
     "Sub-agent · Closed agent"},
}};

template <std::size_t N>
bool names_tool(const std::array<std::string_view, N>& names, std::string_view tool) {
  for (std::string_view name : names)
    if (name == tool) return true;
  return false;
}

}  // namespace

std::string turn_failed_text(std::optional<std::string_view> message) {
  if (!message) return std::string(tr("Lượt này lỗi.", "This turn failed."));
  // Errors the user can act on say what to do; the error report keeps the core's words.
  return fmt::format(fmt::runtime(tr("Lượt này lỗi: {}", "This turn failed: {}")),
                     sign_in::friendly_core_error(*message));
}

std::string network_access_label(std::string_view host) {
  return fmt::format(fmt::runtime(tr("Truy cập mạng tới {}", "Network access to {}")), host);
}

std::string folder_label(std::string_view folder) {
  return fmt::format(fmt::runtime(tr("Thư mục: {}", "Folder: {}")), folder);
}

std::string subagent_action_label(std::string_view tool, std::size_t agent_count) {
  if (names_tool(SPAWN_TOOLS, tool)) {
    if (agent_count <= 1)
      return std::string(tr("Sub-agent · Mở tác vụ con", "Sub-agent · Spawned agent"));
    return fmt::format(
        fmt::runtime(tr("Sub-agent · Mở {} tác vụ con", "Sub-agent · Spawned {} agents")),
        agent_count);
  }
  for (const SubagentTools& tools : OTHER_SUBAGENT_TOOLS)
    if (names_tool(tools.names, tool)) return std::string(tr(tools.vi, tools.en));
  return "Sub-agent";
}

std::string benign_exit_label(const steps::BenignExit& exit) {
  using steps::BenignExitKind;
  const std::int32_t exit_code = exit.exit_code;
  switch (exit.kind) {
    case BenignExitKind::NoCommitsYet:
      return fmt::format(fmt::runtime(tr("chưa có commit · mã {}", "no commits yet · exit {}")),
                         exit_code);
    case BenignExitKind::NoMatches:
      return std::string(tr("không có kết quả", "no matches"));
    case BenignExitKind::Info:
      return fmt::format(fmt::runtime(tr("thông tin · mã {}", "info · exit {}")), exit_code);
    case BenignExitKind::NotGitRepo:
      break;
  }
  // Not-a-repository is also the reading of any kind not listed.
  return fmt::format(fmt::runtime(tr("chưa có Git · mã {}", "not a Git repo · exit {}")),
                     exit_code);
}

std::string quick_ask_placeholder(std::optional<std::string_view> folder_name) {
  if (!folder_name) return std::string(tr("Hỏi KESTROV…", "Ask KESTROV…"));
  return fmt::format(fmt::runtime(tr("Hỏi agent trong {}…", "Ask the agent in {}…")), *folder_name);
}

std::string new_session_shortcut_label() {
  return std::string(tr("Phiên mới", "New session"));
}

}  // namespace kestrov_ide::workspace::entries
