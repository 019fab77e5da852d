#pragma once

#include <optional>
#include <string>

#include "toolkit/element/interactivity.h"

// Small callbacks that views hand to the toolkit or to an executor. The tooltips pick their
// language when they show, so a language switch reaches them without a rebuild.
namespace kestrov_ide::workspace::timeline_list {

// The project-folder control of the chat area.
toolkit::TooltipBuilder project_folder_tooltip();
// The plan control of the session view: what a click on it does next.
toolkit::TooltipBuilder plan_toggle_tooltip(bool expanded);
// The control of the Chat AI tools tab that opens its settings.
toolkit::TooltipBuilder chat_ai_settings_tooltip();

// The keys of the remote link kept in the keyring ("remote-keys"); none when nothing is
// stored or the keyring cannot be read. Blocks: run it off the UI thread.
std::optional<std::string> read_remote_keys();

}  // namespace kestrov_ide::workspace::timeline_list
