// Escape closes one thing per press: the topmost open sheet, dialog, popup or mode, in a
// fixed order of precedence. Only the overlay stack goes by recency.
#include <utility>

#include "app/workspace/frame/workbench_fit.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

namespace {

// Clears a sheet's flag when it is set; true when it was.
bool close_flag(bool& flag, Workspace::Cx& cx) {
  if (!std::exchange(flag, false)) return false;
  cx.notify();
  return true;
}

}  // namespace

bool Workspace::exit_files_wide_mode(Cx& cx) {
  if (current_workbench_tab_ != frame::WorkbenchTab::Files || !files_bench_.wide) return false;
  files_bench_.wide = false;
  cx.notify();
  return true;
}

bool Workspace::fold_workbench_overlay(toolkit::Window& window, Cx& cx) {
  const float width = window.size().width;
  if (!workbench_forced_ || !workbench_fits_beside_chat(width).shown ||
      frame::workbench_fits(workbench_view().widths, width))
    return false;
  workbench_forced_ = false;
  cx.notify();
  return true;
}

bool Workspace::close_newest_overlay(toolkit::Window& window, Cx& cx) {
  std::optional<overlays::OverlayEntry> entry = overlay_stack_.pop_escapable();
  if (!entry) return false;
  switch (static_cast<overlays::OverlayKind>(entry->kind)) {
    case overlays::OverlayKind::FindInSession:
      find_in_session_open_ = false;
      break;
    case overlays::OverlayKind::JumpList:
      jump_list_open_ = false;
      break;
    case overlays::OverlayKind::NarrowLayout:
      workbench_forced_ = false;
      break;
    // The pickers and plugin surfaces close with their parts; the entry goes here.
    default:
      break;
  }
  if (entry->focus_key == overlays::COMPOSER_FOCUS) {
    focus_composer(window, cx);
  } else {
    window.focus(focus_handle_);
  }
  cx.notify();
  return true;
}

bool Workspace::dismiss_overlay(toolkit::Window& window, Cx& cx) {
  // Highest first. The sheets of parts that have not come yet take their places in this
  // order when they come:
  //   error diagnosis, review commit, create pull request, move to a worktree (while no
  //   move runs), add an MCP server, import, preview capture, run report or task sheet,
  //   session cost, the shortcut editor's key capture;
  if (close_flag(shortcuts_sheet_open_, cx)) return true;
  //   welcome (then remembered as seen), history, branch, chat context;
  if (exit_files_wide_mode(cx)) return true;
  //   the trust prompt and the bench's sheets;
  if (close_flag(inbox_open_, cx)) return true;
  //   the picked rows of the project tree.
  if (close_newest_overlay(window, cx)) return true;
  // Modes that stay open without an entry of the stack; the focus goes to the composer.
  auto close_mode = [&](bool& open) {
    if (!close_flag(open, cx)) return false;
    focus_composer(window, cx);
    return true;
  };
  if (close_mode(agents_centre_open_)) return true;
  //   (the plugin panel or dialog)
  if (close_mode(jump_list_open_) || close_mode(find_in_session_open_)) return true;
  return fold_workbench_overlay(window, cx);
}

}  // namespace kestrov_ide::workspace
