#pragma once

#include "toolkit/elements.h"

// The cards above the composer, stacked as the chat area shows them: the auto-reviewer's
// cards, the goal bar in both looks, the quotes strip, the queue bar, the rewind card and
// the undo bar.
namespace kestrov_workspace_shots {

toolkit::AnyElement cards_page(toolkit::Window& window, toolkit::App& app);

}  // namespace kestrov_workspace_shots
