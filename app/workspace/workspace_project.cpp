// Opening a project folder in the window.
#include "app/workspace/workspace.h"

namespace kestrov_ide::workspace {

// The folder becomes the current project and its core sessions are listed. What else opening
// a project does (the remembered projects, its account, the parked state of the project left,
// the window title and the language servers) comes with the project view.
void Workspace::open_project(const std::filesystem::path& folder, toolkit::Window&, Cx& cx) {
  using kestrov_ide_engine::api::EngineKind;
  // Another folder's or Chat AI's sessions leave the list.
  if (current_folder_ != folder || engine_kind_ != EngineKind::Core) {
    current_folder_ = folder;
    session_list_.clear();
    session_list_cursor_.reset();
    session_list_error_.reset();
  }
  engine_kind_ = EngineKind::Core;
  refresh_sessions(false, cx);
  refresh_git_state(cx);
}

}  // namespace kestrov_ide::workspace
