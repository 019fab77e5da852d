// The actions that switch the engine, the panels and the window's preferences.
#include "app/kit/app_theme.h"
#include "app/workspace/workspace_actions.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

void Workspace::cycle_engine(Cx& cx) {
  const bool harness_runs = harness_start_ == frame::HarnessStart::Ready;
  switch_engine(
      window_actions::next_engine_kind(engine_kind_, harness_runs, remote_target_.has_value()), cx);
}

void Workspace::set_appearance(std::string appearance, toolkit::Window& window, Cx& cx) {
  ui_state_.appearance = std::move(appearance);
  ui_state_.save();
  kit::apply_appearance(window, cx.app(), ui_state_.appearance);
  window.refresh();
  cx.notify();
}

template <>
void Workspace::on_root_action(const SwitchEngine&, toolkit::Window&, Cx& cx) {
  cycle_engine(cx);
}

template <>
void Workspace::on_root_action(const ToggleSuggestions&, toolkit::Window& window, Cx& cx) {
  // Suggestions need a model: without one the user picks it first.
  if (!ui_state_.suggest_on && ui_state_.suggest_model.empty()) {
    on_root_action(PickSuggestModel{}, window, cx);
    return;
  }
  ui_state_.suggest_on = !ui_state_.suggest_on;
  ui_state_.save();
  start_inline_suggest(cx);
  cx.notify();
}

template <>
void Workspace::on_root_action(const ToggleBackgroundAlerts&, toolkit::Window&, Cx& cx) {
  ui_state_.mute_background = !ui_state_.mute_background;
  ui_state_.save();
  std::size_t count = 0;
  if (!ui_state_.mute_background)
    for (const auto& [key, marked] : attention_marks_) count += marked ? 1 : 0;
  if (count != attention_count_) attention_count_ = count;
  cx.notify();
}

template <>
void Workspace::on_root_action(const AppearanceDark&, toolkit::Window& window, Cx& cx) {
  set_appearance("dark", window, cx);
}

template <>
void Workspace::on_root_action(const AppearanceLight&, toolkit::Window& window, Cx& cx) {
  set_appearance("light", window, cx);
}

template <>
void Workspace::on_root_action(const AppearanceSystem&, toolkit::Window& window, Cx& cx) {
  // No stored name: the theme follows the desktop's light or dark appearance.
  set_appearance({}, window, cx);
}

template <>
void Workspace::on_root_action(const NewTerminal&, toolkit::Window& window, Cx& cx) {
  open_terminal(window, cx);
}

}  // namespace kestrov_ide::workspace
