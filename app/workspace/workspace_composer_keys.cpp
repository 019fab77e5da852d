// The composer area's keys: the popups and the picked command's chip take theirs before
// the text input sees them, and two quick Escapes on an empty composer rewind.
#include "app/workspace/composer/composer_keys.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/element/div.h"
#include "toolkit/input/keystroke.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

bool Workspace::composer_key_down(const toolkit::Keystroke& keystroke, toolkit::Window& window,
                                  Cx& cx) {
  const composer::ComposerKeySteps steps{
      .move_mention = [&](int step) { return move_mention_selection(step, cx); },
      .accept_mention = [&] { return accept_mention_selection(window, cx); },
      .dismiss_mention = [&] { return dismiss_mention_popup(cx); },
      .move_slash = [&](int step) { return slash_popup_move(step, cx); },
      .accept_slash = [&] { return slash_popup_accept(window, cx); },
      .dismiss_slash = [&] { return dismiss_slash_popup(cx); },
      .remove_chip =
          [&] { return composer_text(cx).empty() && clear_picked_slash_command(window, cx); },
      .accept_suggestion = [&] { return accept_prompt_suggestion(cx); },
  };
  return composer::route_composer_key(keystroke, steps);
}

void Workspace::composer_escape_watch(const toolkit::Keystroke& keystroke, toolkit::Window& window,
                                      Cx& cx) {
  if (composer::completes_double_escape(last_escape_at_, keystroke.key, composer_text(cx).empty(),
                                        cx.app().now())) {
    rewind_last_message(window, cx);
  }
}

void Workspace::rewind_last_message(toolkit::Window& window, Cx& cx) {
  if (auto item = last_user_item()) request_rewind(item->first, item->second, window, cx);
}

bool Workspace::accept_prompt_suggestion(Cx&) {
  return false;
}

void Workspace::attach_composer_keys(toolkit::Div& composer_area, toolkit::Window&, Cx& cx) {
  // Both listen on the way down, before the text input's own keys; a key the first takes
  // stops there and never reaches the second.
  composer_area
      .on_key_down(
          [self = cx.weak_entity()](const toolkit::Keystroke& keystroke, toolkit::Window& window,
                                    toolkit::App& app) {
            auto taken = self.update(app, [&](Workspace& ws, Cx& cx) {
              return ws.composer_key_down(keystroke, window, cx);
            });
            if (taken.value_or(false)) window.stop_propagation();
          },
          toolkit::DispatchPhase::Capture)
      .on_key_down(
          [self = cx.weak_entity()](const toolkit::Keystroke& keystroke, toolkit::Window& window,
                                    toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) {
              ws.composer_escape_watch(keystroke, window, cx);
            });
          },
          toolkit::DispatchPhase::Capture);
}

}  // namespace kestrov_ide::workspace
