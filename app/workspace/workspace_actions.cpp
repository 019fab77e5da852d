#include "app/workspace/workspace_actions.h"

#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

template <>
void Workspace::on_root_action(const ToggleSide&, toolkit::Window&, Cx& cx) {
  ui_state_.side_hidden = !ui_state_.side_hidden;
  ui_state_.save();
  cx.notify();
}

template <>
void Workspace::on_root_action(const ToggleRight&, toolkit::Window& window, Cx& cx) {
  toggle_workbench(window, cx);
}

template <>
void Workspace::on_root_action(const ShowReview&, toolkit::Window& window, Cx& cx) {
  toggle_workbench_tab(frame::WorkbenchTab::Changes, window, cx);
}

template <>
void Workspace::on_root_action(const SearchProject&, toolkit::Window& window, Cx& cx) {
  // Project search needs a project.
  if (current_folder_) toggle_workbench_tab(frame::WorkbenchTab::Search, window, cx);
}

}  // namespace kestrov_ide::workspace
