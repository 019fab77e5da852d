#include "widgets/text/input_actions.h"

#include "toolkit/app/app.h"
#include "toolkit/input/keymap.h"

namespace widgets::input {
namespace {

// Marks an app on which the actions are installed.
struct InputActionsInstalled {};

template <class A>
void add(toolkit::App& app) {
  // A program may have registered them already; the registry keeps the first.
  (void)app.register_action(toolkit::action_registration<A>());
}

}  // namespace

void install_input_actions(toolkit::App& app) {
  if (app.has_global<InputActionsInstalled>()) return;
  app.set_global(InputActionsInstalled{});
  add<Undo>(app);
  add<Redo>(app);
  add<Cut>(app);
  add<Copy>(app);
  add<Paste>(app);
  add<SelectAll>(app);
  std::string context(KEY_CONTEXT);
  app.bind_keys({
      toolkit::KeyBinding::of("ctrl-z", Undo{}, context),
      toolkit::KeyBinding::of("ctrl-shift-z", Redo{}, context),
      toolkit::KeyBinding::of("ctrl-y", Redo{}, context),
      toolkit::KeyBinding::of("ctrl-x", Cut{}, context),
      toolkit::KeyBinding::of("shift-delete", Cut{}, context),
      toolkit::KeyBinding::of("ctrl-c", Copy{}, context),
      toolkit::KeyBinding::of("ctrl-insert", Copy{}, context),
      toolkit::KeyBinding::of("ctrl-v", Paste{}, context),
      toolkit::KeyBinding::of("shift-insert", Paste{}, context),
      toolkit::KeyBinding::of("ctrl-a", SelectAll{}, context),
  });
}

}  // namespace widgets::input
