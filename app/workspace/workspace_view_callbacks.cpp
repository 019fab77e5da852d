#include <optional>
#include <string>

#include "app/workspace/composer/input_updates.h"
#include "app/workspace/timeline_list/shown_session.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

std::optional<std::string> Workspace::shown_session_state() const {
  // A draft tab that started a session shows it.
  std::optional<std::string> bound;
  if (const tabs::SessionTab* tab = session_tabs_.active(); tab && !tab->session)
    bound = session_tabs_.bound_key(tab->id);
  // The session switch keeps no hand-off yet: the current session shows from the start.
  return timeline_list::shown_session(
      {.current = current_session_, .draft_bound = bound, .is_open = [&](std::string_view key) {
         return sessions_.contains(std::string(key));
       }});
}

void Workspace::implement_plan(toolkit::Window& window, Cx& cx) {
  if (current_session_)
    if (const SessionState* session = session_state(*current_session_);
        session && session->timeline.running_turn())
      return;
  set_session_mode(settings::SessionMode::Auto, cx);
  composer_input_.update(cx, [](widgets::InputState& input, composer::InputCx& icx) {
    composer::fill_implement_plan_prompt(input, icx);
  });
  submit_composer(window, cx);
}

bool Workspace::close_previous_quick_ask(std::optional<toolkit::WindowId> previous,
                                         toolkit::App& app) {
  if (!previous) return false;
  // A window the user closed already has nothing left to close.
  return toolkit::AnyWindowHandle(*previous)
      .update(app, [](toolkit::Window& window, toolkit::App&) { window.remove_window(); })
      .has_value();
}

}  // namespace kestrov_ide::workspace
