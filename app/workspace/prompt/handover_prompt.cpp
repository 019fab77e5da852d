#include "app/workspace/prompt/handover_prompt.h"

#include <fmt/format.h>

namespace kestrov_ide::workspace::prompt {

using kestrov_ide_engine::timeline::TimelineItem;

namespace {

std::string shown_path(const std::string& path,
                       const std::optional<std::filesystem::path>& folder) {
  if (!folder) return path;
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(*folder);
  if (relative.empty() || relative.begin()->string() == "..") return path;
  return relative.string();
}

// The newest request of the user, the one an unfinished turn was working on.
std::optional<std::string> last_request(const SessionState& state) {
  const auto& entries = state.timeline.entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (const auto* item = it->body.get_if<TimelineItem>())
      if (const auto* user = item->get_if<TimelineItem::User>()) return user->text;
  return std::nullopt;
}

}  // namespace

std::vector<ActivityItem> read_activity_log(const SessionState& state,
                                            const std::optional<std::filesystem::path>& folder) {
  std::vector<ActivityItem> items;
  for (const auto& entry : state.timeline.entries()) {
    const auto* item = entry.body.get_if<TimelineItem>();
    if (!item) continue;
    if (const auto* user = item->get_if<TimelineItem::User>()) {
      if (!user->text.empty()) items.push_back({"> " + user->text});
    } else if (const auto* command = item->get_if<TimelineItem::Command>()) {
      items.push_back({"$ " + command->command});
    } else if (const auto* files = item->get_if<TimelineItem::Files>()) {
      for (const auto& change : files->changes)
        items.push_back({"~ " + shown_path(change.path, folder)});
    }
  }
  return items;
}

std::string build_handover_prompt(bool vietnamese, std::string_view engine_label,
                                  std::string_view title, const SessionState& state,
                                  const std::vector<ActivityItem>& activity,
                                  const std::optional<std::filesystem::path>& folder) {
  std::string text =
      vietnamese ? fmt::format(
                       "Bàn giao từ phiên {} \"{}\". Hãy làm tiếp công việc dưới đây trong cùng "
                       "thư mục.",
                       engine_label, title)
                 : fmt::format(
                       "Handover from the {} session \"{}\". Carry on with the work below in "
                       "the same folder.",
                       engine_label, title);
  if (folder) text += (vietnamese ? "\nThư mục: " : "\nFolder: ") + folder->string();
  if (!activity.empty()) {
    text += vietnamese ? "\n\nPhiên đã làm:" : "\n\nWhat the session did:";
    for (const ActivityItem& item : activity) text += "\n" + item.line;
  }
  if (state.timeline.running_turn()) {
    if (auto request = last_request(state))
      text +=
          (vietnamese ? "\n\nYêu cầu cuối chưa xong: " : "\n\nThe last request is not finished: ") +
          *request;
  }
  return text;
}

}  // namespace kestrov_ide::workspace::prompt
