// The title a session shows wherever the window names it.
#include <algorithm>

#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {

using kestrov_ide::sessions::SessionSummary;

std::pair<std::string, std::optional<std::string>> Workspace::session_title(
    const std::string& id) const {
  // The current folder's list first, then the other projects' groups in their order. A list
  // entry carries no label of its own; a group's member shows its project folder.
  const SessionSummary* entry = nullptr;
  std::optional<std::string> label;
  if (auto listed = std::ranges::find(session_list_, id, &SessionSummary::id);
      listed != session_list_.end()) {
    entry = &*listed;
  } else {
    for (const SessionListState& group : session_groups_) {
      auto member = std::ranges::find(group.sessions, id, &SessionSummary::id);
      if (member == group.sessions.end()) continue;
      entry = &*member;
      label = group.name;
      break;
    }
  }
  if (entry && !entry->title.empty()) return {entry->title, std::move(label)};
  if (auto session = sessions_.find(id); session != sessions_.end()) {
    const std::optional<std::string>& recorded = session->second.timeline.title();
    if (recorded && !recorded->empty()) return {*recorded, std::move(label)};
  }
  return {std::string(kestrov_kernel::tr("Phiên mới", "New Session")), std::move(label)};
}

}  // namespace kestrov_ide::workspace
