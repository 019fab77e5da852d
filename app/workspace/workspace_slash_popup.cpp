// The slash-command popup: its rows for the composer text, the keys and the pointer that
// move, pick and hide them, and the picked command's chip.
#include <algorithm>
#include <utility>

#include "app/workspace/composer/slash_popup_view.h"
#include "app/workspace/desk/mentions/mention_pick.h"
#include "app/workspace/workspace.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

std::vector<desk::SkillEntry> Workspace::slash_skill_entries() const {
  std::vector<desk::SkillEntry> skills;
  // Skills come from the local core only.
  if (!mentions_from_local_core()) return skills;
  std::ranges::copy_if(mentions_.skills(), std::back_inserter(skills),
                       [](const desk::SkillEntry& skill) { return skill.enabled; });
  return skills;
}

slash::SlashPopupRows Workspace::slash_popup_rows(const Cx& cx) const {
  std::vector<slash::SlashSkill> names;
  for (const desk::SkillEntry& skill : slash_skill_entries())
    names.push_back({skill.name, skill.description});
  return slash::slash_popup_rows(slash_popup_, composer_text(cx), names);
}

bool Workspace::slash_popup_move(int delta, Cx& cx) {
  if (!slash::slash_popup_move(slash_popup_, slash_popup_rows(cx), delta)) return false;
  cx.notify();
  return true;
}

bool Workspace::slash_popup_accept(toolkit::Window& window, Cx& cx) {
  const slash::SlashPopupRows rows = slash_popup_rows(cx);
  const std::vector<desk::SkillEntry> skills = slash_skill_entries();
  const std::optional<slash::SlashAccepted> accepted =
      slash::slash_popup_accept(slash_popup_, rows);
  if (!accepted) return false;
  std::visit(kestrov_kernel::overloaded{
                 [&](const slash::AcceptedCommand& picked) {
                   pick_slash_command(*picked.command, window, cx);
                 },
                 [&](const slash::AcceptedSkill& skill) {
                   insert_skill_mention(skills[skill.index], window, cx);
                 },
             },
             *accepted);
  return true;
}

bool Workspace::dismiss_slash_popup(Cx& cx) {
  if (!slash::dismiss_slash_popup(slash_popup_, slash_popup_rows(cx), composer_text(cx)))
    return false;
  cx.notify();
  return true;
}

void Workspace::pick_slash_command(const slash::SlashCommand& command, toolkit::Window& window,
                                   Cx& cx) {
  slash::pick_slash_command(slash_popup_, command);
  set_composer_text("", window, cx);
  cx.notify();
}

bool Workspace::clear_picked_slash_command(toolkit::Window& window, Cx& cx) {
  if (!slash::clear_picked_slash_command(slash_popup_)) return false;
  composer_input_.update(
      cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
        input.focus(window, icx);
      });
  cx.notify();
  return true;
}

void Workspace::select_slash_row(std::size_t row, Cx& cx) {
  if (slash::select_slash_row(slash_popup_, row)) cx.notify();
}

void Workspace::insert_skill_mention(const desk::SkillEntry& skill, toolkit::Window& window,
                                     Cx& cx) {
  set_composer_text("", window, cx);
  // The same attachment a mention of the skill makes, once.
  desk::MentionPick pick = desk::pick_mention(desk::MentionCandidate{skill}, "", attachments_);
  if (pick.attachment) attachments_.push_back(std::move(*pick.attachment));
  cx.notify();
}

toolkit::AnyElement Workspace::render_slash_popup(const ChatAreaValues&, toolkit::Window&, Cx& cx) {
  const slash::SlashPopupRows rows = slash_popup_rows(cx);
  if (rows.empty()) return {};
  composer::SlashPopupView view{.commands = rows.commands,
                                .skills = {},
                                .selected = slash::selected_slash_row(slash_popup_, rows)};
  const std::vector<desk::SkillEntry> skills = slash_skill_entries();
  for (std::size_t index : rows.skills) view.skills.push_back(skills[index]);

  composer::PopupRowHandlers handlers{
      .hover =
          [self = cx.weak_entity()](std::size_t row, toolkit::Window&, toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.select_slash_row(row, cx); });
          },
      .press =
          [self = cx.weak_entity(), commands = rows.commands, skills = view.skills](
              std::size_t row, toolkit::Window& window, toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) {
              if (row < commands.size()) {
                ws.pick_slash_command(*commands[row], window, cx);
              } else if (row - commands.size() < skills.size()) {
                ws.slash_popup_.slash_popup_selected = 0;
                ws.insert_skill_mention(skills[row - commands.size()], window, cx);
              }
            });
          },
  };
  return composer::slash_popup(view, handlers, cx.app());
}

}  // namespace kestrov_ide::workspace
