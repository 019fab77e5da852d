#pragma once

#include <cstddef>
#include <vector>

#include "app/workspace/composer/popup_look.h"
#include "app/workspace/desk/mentions/mention_candidates.h"
#include "app/workspace/slash/slash_commands.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The slash-command popup above the composer card: its hint line, the matching commands
// and the matching skills after them.
namespace kestrov_ide::workspace::composer {

struct SlashPopupView {
  std::vector<const slash::SlashCommand*> commands;
  std::vector<desk::SkillEntry> skills;
  // The highlighted row over the commands, then the skills; already within the rows.
  std::size_t selected = 0;
};

// "composer-slash-popup" (rows count the commands, then the skills): the hint, one ("slash-opt", i)
// row per command and, with skills, the heading and one ("slash-skill", commands + i) row per
// skill.
toolkit::Div& slash_popup(const SlashPopupView& view, const PopupRowHandlers& handlers,
                          const toolkit::App& app);

}  // namespace kestrov_ide::workspace::composer
