#pragma once

#include <cstddef>
#include <string>

#include "app/workspace/frame/engine_status_label.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The strip along the bottom of the main window: the engine's state on the left, then
// what other parts of the window add, and on the right the running turns, the
// workbench button and the version.
namespace kestrov_ide::workspace::frame {

// How many turns one account runs at once; more messages wait their turn.
inline constexpr std::size_t TURNS_PER_ACCOUNT = 6;
inline constexpr float STATUS_BAR_HEIGHT = 28;

struct StatusBarInputs {
  EngineStatusLabel engine;
  std::size_t running_turns = 0;
  bool workbench_shown = false;
  std::string version;
};

// "2/6 turns running" in the UI language.
std::string running_turns_text(std::size_t running);

// The bar ("status-bar"): "status-engine" (its click is `restart_core`), the caller's
// `items` after it, and "status-turns" (while a turn runs), "status-workbench" (its click
// is `toggle_workbench`) and "status-version" at the right end.
toolkit::Div& render_status_bar(const StatusBarInputs& inputs, toolkit::AnyElement items,
                                toolkit::ClickHandler toggle_workbench,
                                toolkit::ClickHandler restart_core, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::frame
