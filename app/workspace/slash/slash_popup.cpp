#include "app/workspace/slash/slash_popup.h"

#include <algorithm>

#include "app/workspace/slash/slash_query.h"
#include "app/workspace/slash/slash_ranking.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::slash {

SlashPopupRows slash_popup_rows(const SlashPopupState& state, std::string_view composer_text,
                                std::span<const SlashSkill> skills) {
  SlashPopupRows rows;
  if (state.picked_slash_command != nullptr) return rows;
  if (state.slash_dismissed_text == composer_text) return rows;
  const std::optional<std::string> query = slash_command_lookup(composer_text);
  if (!query) return rows;
  rows.commands = slash_matches(*query);
  if (rows.commands.size() > MAX_COMMAND_ROWS) rows.commands.resize(MAX_COMMAND_ROWS);
  // The query is one word without blanks, so a skill matches when its name holds it.
  for (std::size_t i = 0; i < skills.size() && rows.skills.size() < MAX_SKILL_ROWS; ++i) {
    if (kestrov_kernel::ascii_lower(skills[i].name).find(*query) != std::string::npos) {
      rows.skills.push_back(i);
    }
  }
  return rows;
}

std::size_t selected_slash_row(const SlashPopupState& state, const SlashPopupRows& rows) {
  if (rows.empty()) return 0;
  return std::min(state.slash_popup_selected, rows.size() - 1);
}

bool slash_popup_move(SlashPopupState& state, const SlashPopupRows& rows, int delta) {
  if (rows.empty()) return false;
  const auto count = static_cast<long long>(rows.size());
  const auto from = static_cast<long long>(selected_slash_row(state, rows));
  state.slash_popup_selected = static_cast<std::size_t>(((from + delta) % count + count) % count);
  return true;
}

std::optional<SlashAccepted> slash_popup_accept(SlashPopupState& state,
                                                const SlashPopupRows& rows) {
  if (rows.empty()) return std::nullopt;
  const std::size_t row = selected_slash_row(state, rows);
  if (row < rows.commands.size()) {
    const SlashCommand* command = rows.commands[row];
    pick_slash_command(state, *command);
    return AcceptedCommand{command};
  }
  state.slash_popup_selected = 0;
  return AcceptedSkill{rows.skills[row - rows.commands.size()]};
}

void pick_slash_command(SlashPopupState& state, const SlashCommand& command) {
  state.picked_slash_command = &command;
  state.slash_dismissed_text.reset();
  state.slash_popup_selected = 0;
}

bool clear_picked_slash_command(SlashPopupState& state) {
  if (state.picked_slash_command == nullptr) return false;
  state.picked_slash_command = nullptr;
  return true;
}

bool remove_chip_from_empty_composer(SlashPopupState& state, std::string_view composer_text) {
  return composer_text.empty() && clear_picked_slash_command(state);
}

bool dismiss_slash_popup(SlashPopupState& state, const SlashPopupRows& rows,
                         std::string_view composer_text) {
  if (rows.empty()) return false;
  state.slash_dismissed_text = std::string(composer_text);
  state.slash_popup_selected = 0;
  return true;
}

void slash_text_changed(SlashPopupState& state, std::string_view composer_text) {
  if (state.slash_dismissed_text != composer_text) state.slash_dismissed_text.reset();
  state.slash_popup_selected = 0;
}

bool select_slash_row(SlashPopupState& state, std::size_t row) {
  if (state.slash_popup_selected == row) return false;
  state.slash_popup_selected = row;
  return true;
}

std::optional<RunSlashCommand> send_picked_slash_command(SlashPopupState& state,
                                                         std::string_view composer_text) {
  const SlashCommand* command = state.picked_slash_command;
  if (command == nullptr) return std::nullopt;
  state = SlashPopupState{};
  return RunSlashCommand{command, std::string(kestrov_kernel::trim_unicode(composer_text))};
}

}  // namespace kestrov_ide::workspace::slash
