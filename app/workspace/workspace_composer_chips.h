#pragma once

#include "app/workspace/workspace.h"

// The chips of the composer's toolbar, each drawn from the Workspace at the density of this
// frame; an empty element where a chip does not exist now. Shared by the toolbar's row.
namespace kestrov_ide::workspace::composer_chips {

using Cx = Workspace::Cx;

toolkit::AnyElement attach_button(Workspace& ws, toolkit::Window& window, Cx& cx);
toolkit::AnyElement account_chip(Workspace& ws, toolkit::Window& window, Cx& cx);
toolkit::AnyElement agent_mode_chip(Workspace& ws, toolkit::Window& window, Cx& cx);
// The loading chip while the kind's models load.
toolkit::AnyElement model_chip(Workspace& ws, const ChatAreaValues& values, toolkit::Window& window,
                               Cx& cx);
toolkit::AnyElement effort_chip(Workspace& ws, toolkit::Window& window, Cx& cx);
// Web search, tools and prompts of a Chat AI composer.
toolkit::AnyElement chat_tools(Workspace& ws, toolkit::Window& window, Cx& cx);
// Folder, place and engine of a new agent session, in one group.
toolkit::AnyElement new_session_group(Workspace& ws, toolkit::Window& window, Cx& cx);

// What the model chip says now, "Loading models…" while they load.
std::string model_label(const Workspace& ws, const ChatAreaValues& values);
bool models_loading(const Workspace& ws);
// The effort chip's label; none when the model offers no effort.
std::optional<std::string> effort_chip_label(const Workspace& ws);

}  // namespace kestrov_ide::workspace::composer_chips
