// The session page's finders and lists: the finder, find in the session, the jump list and
// the rename of a symbol.
#include "app/workspace/workspace_actions.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

namespace {

// An overlay that hands the focus back to the composer; opened again, it keeps one entry.
void push_overlay(overlays::OverlayStack& stack, overlays::OverlayKind kind) {
  const auto byte = static_cast<std::uint8_t>(kind);
  stack.remove(byte);
  stack.push({.kind = byte, .focus_key = std::string(overlays::COMPOSER_FOCUS)});
}

}  // namespace

void Workspace::focus_composer(toolkit::Window& window, Cx& cx) {
  window.focus(composer_input_.read(cx).focus_handle());
}

void Workspace::open_finder(Cx& cx) {
  finder_open_ = true;
  finder_focus_request_ = true;
  finder_selected_row_ = 0;
  cx.notify();
}

void Workspace::open_find_in_session(toolkit::Window& window, Cx& cx) {
  find_in_session_open_ = true;
  push_overlay(overlay_stack_, overlays::OverlayKind::FindInSession);
  window.focus(session_find_input_.read(cx).focus_handle());
  cx.notify();
}

void Workspace::open_jump_list(toolkit::Window& window, Cx& cx) {
  jump_rows_.clear();
  if (const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr)
    jump_rows_ = overlays::jump_rows(session->timeline);
  jump_list_open_ = true;
  push_overlay(overlay_stack_, overlays::OverlayKind::JumpList);
  window.focus(turn_filter_input_.read(cx).focus_handle());
  cx.notify();
}

template <>
void Workspace::on_root_action(const SearchSessions&, toolkit::Window&, Cx& cx) {
  open_finder(cx);
}

template <>
void Workspace::on_root_action(const FindInSession&, toolkit::Window& window, Cx& cx) {
  open_find_in_session(window, cx);
}

template <>
void Workspace::on_root_action(const JumpToMessage&, toolkit::Window& window, Cx& cx) {
  open_jump_list(window, cx);
}

template <>
void Workspace::on_root_action(const RenameSymbol&, toolkit::Window&, Cx& cx) {
  // Renaming works on a file shown in the editor, through its language server; both come
  // with their parts.
  if (centre_file_) show_not_available_yet(cx);
}

template <>
void Workspace::on_root_action(const DismissOverlay&, toolkit::Window& window, Cx& cx) {
  (void)dismiss_overlay(window, cx);  // nothing open: Escape does nothing
}

}  // namespace kestrov_ide::workspace
