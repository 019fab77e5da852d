// The keys of the session page that act on its turn and its composer.
#include <string>

#include "app/workspace/workspace_actions.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

void Workspace::stop_current_turn(toolkit::Window&, Cx& cx) {
  if (!current_session_) return;
  auto session = sessions_.find(*current_session_);
  if (session == sessions_.end()) return;
  const std::optional<std::string>& turn = session->second.timeline.running_turn();
  if (turn) interrupt_turn(*current_session_, *turn, cx);
}

template <>
void Workspace::on_root_action(const NewSession&, toolkit::Window& window, Cx& cx) {
  start_new_session(window, cx);
}

template <>
void Workspace::on_root_action(const Send&, toolkit::Window& window, Cx& cx) {
  submit_composer(window, cx);
}

template <>
void Workspace::on_root_action(const StopTurn&, toolkit::Window& window, Cx& cx) {
  stop_current_turn(window, cx);
}

template <>
void Workspace::on_root_action(const FocusComposer&, toolkit::Window& window, Cx& cx) {
  window.focus(composer_input_.read(cx).focus_handle());
  cx.notify();
}

}  // namespace kestrov_ide::workspace
