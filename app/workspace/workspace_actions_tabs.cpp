// The keys that move between the tabs of the desk centre, open, reopen and close them.
#include <algorithm>
#include <iterator>

#include "app/workspace/workspace_actions.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace {

std::optional<std::size_t> active_position(const tabs::SessionTabs& tabs) {
  const tabs::SessionTab* active = tabs.active();
  if (!active) return std::nullopt;
  auto found = std::ranges::find(tabs.tabs(), active->id, &tabs::SessionTab::id);
  if (found == tabs.tabs().end()) return std::nullopt;
  return static_cast<std::size_t>(std::distance(tabs.tabs().begin(), found));
}

}  // namespace

void Workspace::select_tab_at(std::size_t index, toolkit::Window&, Cx& cx) {
  sync_active_tab(cx);
  if (index >= session_tabs_.tabs().size()) return;
  if (active_position(session_tabs_) == index) return;
  // Showing another tab's session or page comes with the tab strip's own part.
  show_not_available_yet(cx);
}

void Workspace::step_tab(int step, toolkit::Window& window, Cx& cx) {
  sync_active_tab(cx);
  const auto target = window_actions::stepped_tab(session_tabs_.tabs().size(),
                                                  active_position(session_tabs_), step);
  if (target) select_tab_at(*target, window, cx);
}

// Ctrl+3 … Ctrl+9: the 3rd … 9th tab of the strip.
#define KESTROV_SELECT_TAB(Action, position)                                       \
  template <>                                                                      \
  void Workspace::on_root_action(const Action&, toolkit::Window& window, Cx& cx) { \
    select_tab_at(position, window, cx);                                           \
  }
KESTROV_SELECT_TAB(SelectTab3, 2)
KESTROV_SELECT_TAB(SelectTab4, 3)
KESTROV_SELECT_TAB(SelectTab5, 4)
KESTROV_SELECT_TAB(SelectTab6, 5)
KESTROV_SELECT_TAB(SelectTab7, 6)
KESTROV_SELECT_TAB(SelectTab8, 7)
KESTROV_SELECT_TAB(SelectTab9, 8)
#undef KESTROV_SELECT_TAB

template <>
void Workspace::on_root_action(const NextTab&, toolkit::Window& window, Cx& cx) {
  step_tab(1, window, cx);
}
template <>
void Workspace::on_root_action(const PrevTab&, toolkit::Window& window, Cx& cx) {
  step_tab(-1, window, cx);
}

// Two sessions side by side come with the split view; until then the halves are the first
// two tabs.
template <>
void Workspace::on_root_action(const UseLeftHalf&, toolkit::Window& window, Cx& cx) {
  select_tab_at(0, window, cx);
}
template <>
void Workspace::on_root_action(const UseRightHalf&, toolkit::Window& window, Cx& cx) {
  select_tab_at(1, window, cx);
}

}  // namespace kestrov_ide::workspace
