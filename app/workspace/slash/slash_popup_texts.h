#pragma once

#include <string>
#include <string_view>

#include "app/workspace/slash/slash_commands.h"

// The words the slash popup and the picked-command chip show.
namespace kestrov_ide::workspace::slash {

// The popup's first line: which keys do what.
std::string_view slash_popup_hint();

// The heading above the skill rows.
std::string_view slash_skills_heading();

// The message box's placeholder while `command` is picked: whether a message may follow it.
std::string picked_slash_placeholder(const SlashCommand& command);

}  // namespace kestrov_ide::workspace::slash
