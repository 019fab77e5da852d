#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/workspace/slash/slash_commands.h"
#include "app/workspace/slash/slash_line.h"

// The slash popup's state and every change the composer's keys, pointer and text make to it.
// The window keeps one `SlashPopupState`; the lists follow from it and the composer's text
// and are computed afresh whenever they are needed.
namespace kestrov_ide::workspace::slash {

// A skill of the core, as the popup lists it.
struct SlashSkill {
  std::string name;
  std::string description;
};

struct SlashPopupState {
  // The command shown as a chip in front of the message box; it runs on Send.
  const SlashCommand* picked_slash_command = nullptr;
  // The full composer text at which Escape hid the popup; hidden while the text equals it.
  std::optional<std::string> slash_dismissed_text;
  // The selected row over the command rows, then the skill rows; may lie past a list that
  // shrank, so every use clamps it.
  std::size_t slash_popup_selected = 0;
};

inline constexpr std::size_t MAX_COMMAND_ROWS = 8;
inline constexpr std::size_t MAX_SKILL_ROWS = 5;

// The rows the popup shows; none means the popup is closed.
struct SlashPopupRows {
  std::vector<const SlashCommand*> commands;
  // Positions in the skill list the rows were made from.
  std::vector<std::size_t> skills;

  std::size_t size() const { return commands.size() + skills.size(); }
  bool empty() const { return size() == 0; }
};

// The rows for `composer_text` (full, untrimmed): the best commands, then the skills whose
// name holds the query, in any ASCII case. `skills` are the core's enabled skills in its order;
// pass none when the session's engine is not the core.
SlashPopupRows slash_popup_rows(const SlashPopupState& state, std::string_view composer_text,
                                std::span<const SlashSkill> skills);

// The highlighted row: the selection clamped to the last row (0 for no rows).
std::size_t selected_slash_row(const SlashPopupState& state, const SlashPopupRows& rows);

// Up (-1) or Down (+1), wrapping at both ends; false, changing nothing, without rows.
bool slash_popup_move(SlashPopupState& state, const SlashPopupRows& rows, int delta);

// What accepting the highlighted row chose.
struct AcceptedCommand {
  const SlashCommand* command;
};
struct AcceptedSkill {
  // Position in the skill list the rows were made from; the caller inserts its mention.
  std::size_t index;
};
using SlashAccepted = std::variant<AcceptedCommand, AcceptedSkill>;

// Tab or Enter: picks the highlighted command, or hands over the highlighted skill with the
// selection back on the first row; none without rows. After a command, the caller empties the
// message box and focuses it.
std::optional<SlashAccepted> slash_popup_accept(SlashPopupState& state, const SlashPopupRows& rows);

// The command becomes the chip; the popup forgets its dismissal and selection. The caller
// empties the message box (the typed slash word goes) and focuses it.
void pick_slash_command(SlashPopupState& state, const SlashCommand& command);

// Drops the chip; false when none was there. The message box keeps its text.
bool clear_picked_slash_command(SlashPopupState& state);

// Backspace or Escape: on an empty message box they remove the chip (true: the key is used).
bool remove_chip_from_empty_composer(SlashPopupState& state, std::string_view composer_text);

// Escape: hides the popup for exactly this text; false, changing nothing, without rows.
bool dismiss_slash_popup(SlashPopupState& state, const SlashPopupRows& rows,
                         std::string_view composer_text);

// Every change of the composer's text: a dismissal lasts only while the text is the same,
// and the highlight goes back to the first row.
void slash_text_changed(SlashPopupState& state, std::string_view composer_text);

// The pointer over a row selects it; true when the selection changed.
bool select_slash_row(SlashPopupState& state, std::size_t row);

// Send with a chip: the picked command with the whole trimmed text as its argument, and the
// popup state cleared; none when no command is picked. The caller empties the message box.
std::optional<RunSlashCommand> send_picked_slash_command(SlashPopupState& state,
                                                         std::string_view composer_text);

}  // namespace kestrov_ide::workspace::slash
