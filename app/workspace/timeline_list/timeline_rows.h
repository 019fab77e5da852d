#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversation/timeline.h"

// The rows of the timeline list: a session folded into turns, each turn a header, its
// entries in display order with runs of tool work folded into cards, and the turn's own
// cards; the tail rows after the last turn. Rows are values, rebuilt every frame.
namespace kestrov_ide::workspace::timeline_list {

// How many of the newest entries a session shows at first, and how many more each click of
// the show-earlier button adds.
inline constexpr std::size_t TIMELINE_WINDOW_STEP = 150;

enum class RowKind : std::uint8_t {
  Steps = 0,     // the step card of a run of work entries (core engines)
  Earlier = 2,   // the show-earlier button
  User = 3,      // a message of the user
  Meta = 4,      // the header line of a turn
  LiveMeta = 5,  // the header line of a running turn that has no entry yet
  Tools = 6,     // the tool-run card (Chat AI)
  Run = 7,       // the runs card of consecutive commands (Chat AI)
  Entry = 9,     // one entry
  Files = 10,    // the changed-files card of a turn
  Next = 11,     // the next-steps card
  Saved = 12,    // the saved-files card
  Notes = 13,    // the usage notes of a turn
  Side = 14,     // the side-sessions card
  Working = 15,  // the status line of a running turn
  Opening = 16,  // the session is still loading
  Welcome = 17,  // no session: the start view
};

struct TimelineRow {
  RowKind kind = RowKind::Welcome;
  // User, Entry: the entry. Meta: the turn's first entry. Run: its first command. Steps: the
  // turn's pending request (when `shows_request`).
  std::size_t entry = 0;
  // Meta: one past the turn's last entry. Run: its last command.
  std::size_t end = 0;
  // Earlier: entries not shown, and how many the button shows.
  std::size_t hidden = 0;
  std::size_t shown = 0;
  // Steps: the card also shows the turn's pending questions.
  bool shows_request = false;
  // Tools, Steps, Files, Next: the entries, in display order.
  std::vector<std::size_t> indices;
  // Saved: the files the turn created.
  std::vector<std::string> files;
  // Notes: the turn.
  std::string turn_id;

  bool operator==(const TimelineRow&) const = default;
};

// What the rows are built from. Entry indices are absolute indices into the timeline.
struct RowInputs {
  // The shown session; none draws the welcome row.
  std::optional<std::string_view> session_key;
  // That session's conversation; null while it is not open.
  const kestrov_ide_engine::conversation::Timeline* timeline = nullptr;
  // The session is being opened (its timeline still loads).
  bool opening = false;
  // How many of the newest entries show.
  std::size_t window = TIMELINE_WINDOW_STEP;
  // The Chat AI engine is active: tool-run cards rather than step cards.
  bool chat_ai = false;
  // Whether entries of a turn (in display order) changed files the changed-files card lists.
  std::function<bool(std::span<const std::size_t>)> has_changed_files;
  // The number of usage notes of a turn of this session.
  std::function<std::size_t(std::string_view turn_id)> note_count;
  // The session's side sessions, as one signature text; empty: no side-sessions card.
  std::string side_signature;
};

struct BuiltRows {
  std::vector<TimelineRow> rows;
  std::vector<std::uint64_t> keys;  // one per row
  // The last message of the user in the whole timeline.
  std::optional<std::size_t> last_user_message;
  // The first row that draws the timeline's last entry: streaming changes it and the rows
  // after it (cards, the status line), never the rows above.
  std::optional<std::size_t> last_entry_row;
};

BuiltRows build_timeline_rows(const RowInputs& inputs);

// The (row, entry) pairs of the user-message rows, in row order.
std::vector<std::pair<std::size_t, std::size_t>> user_row_pairs(std::span<const TimelineRow> rows);

}  // namespace kestrov_ide::workspace::timeline_list
