#pragma once

#include "app/workspace/desk/guard/guard_denials.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The card of one refused action in the chat area: what was blocked and why, and the
// user's three answers.
namespace kestrov_ide::workspace::guard {

struct GuardCardActions {
  toolkit::ClickHandler close;
  toolkit::ClickHandler ask_another_way;
  toolkit::ClickHandler allow_once;
};

// The card ("guard-{review id}"): the title with the risk badge and the close button, the
// action in a code box, the reviewer's reason, and the two answer buttons, or "Allowed once"
// after the core let it run. `remote` (the session runs elsewhere) disables the allow button.
toolkit::Div& render_guard_card(const GuardCard& card, bool remote, GuardCardActions actions,
                                const toolkit::App& app);

}  // namespace kestrov_ide::workspace::guard
