#include "app/workspace/slash/slash_popup.h"

#include <algorithm>

#include "app/workspace/slash/slash_query.h"
#include "app/workspace/slash/slash_ranking.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::slash {
namespace {

// The blank-separated words of a query, lower-cased.
std::vector<std::string> lower_words(std::string_view query) {
  std::vector<std::string> words;
  std::string_view rest = query;
  while (true) {
    rest = kestrov_kernel::trim_unicode(rest);
    if (rest.empty()) return words;
    std::size_t end = 0;
    while (end < rest.size()) {
      std::size_t next = end;
      if (kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(rest, next))) break;
      end = next;
    }
    words.push_back(kestrov_kernel::ascii_lower(rest.substr(0, end)));
    rest.remove_prefix(end);
  }
}

// True when every word occurs in the lower-cased name; no words match every name.
bool holds_all_words(std::string_view name, const std::vector<std::string>& words) {
  const std::string lower = kestrov_kernel::ascii_lower(name);
  return std::ranges::all_of(
      words, [&](const std::string& word) { return lower.find(word) != std::string::npos; });
}

}  // namespace

SlashPopupRows slash_popup_rows(const SlashPopupState& state, std::string_view composer_text,
                                std::span<const SlashSkill> skills) {
  SlashPopupRows rows;
  if (state.picked_slash_command != nullptr) return rows;
  if (state.slash_dismissed_text == composer_text) return rows;
  const std::optional<std::string> query = slash_command_lookup(composer_text);
  if (!query) return rows;
  rows.commands = slash_matches(*query);
  if (rows.commands.size() > MAX_COMMAND_ROWS) rows.commands.resize(MAX_COMMAND_ROWS);
  const std::vector<std::string> words = lower_words(*query);
  for (std::size_t i = 0; i < skills.size() && rows.skills.size() < MAX_SKILL_ROWS; ++i) {
    if (holds_all_words(skills[i].name, words)) rows.skills.push_back(i);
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
