// The title a session shows wherever the window names it.
#include <algorithm>

#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {

std::pair<std::string, std::optional<std::string>> Workspace::session_title(
    const std::string& id) const {
  auto listed = std::ranges::find(session_list_, id, &kestrov_ide::sessions::SessionSummary::id);
  if (listed != session_list_.end() && !listed->title.empty()) return {listed->title, std::nullopt};
  if (auto session = sessions_.find(id); session != sessions_.end()) {
    const std::optional<std::string>& recorded = session->second.timeline.title();
    if (recorded && !recorded->empty()) return {*recorded, std::nullopt};
  }
  return {std::string(kestrov_kernel::tr("Phiên mới", "New Session")), std::nullopt};
}

}  // namespace kestrov_ide::workspace
