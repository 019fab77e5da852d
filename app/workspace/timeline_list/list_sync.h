#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/element/list_state.h"

// Keeps the toolkit list of the timeline in step with the rows of each build: rows whose
// keys did not change keep their measured heights, and each session keeps its place.
namespace kestrov_ide::workspace::timeline_list {

// A place in a session's list: its top row, by key, and the pixels of it above the view.
struct SavedPosition {
  std::uint64_t row_key = 0;
  float offset = 0;
  bool operator==(const SavedPosition&) const = default;
};

// A session left with more than this much content below the view keeps its place; one left
// nearer the bottom comes back at the bottom.
inline constexpr float RESTORE_MIN_BELOW = 72;

class TimelineListState {
 public:
  // Reconciles `list` with the rows `keys` of session `session`. A new session starts at the
  // bottom unless a place was saved for it; the same session replaces only the rows between
  // the unchanged head and tail. Every row is measured again when `text_size` changed; when
  // `revision` moved, the rows from `live_from` (the row of the newest entry; the last row
  // when none) to the end, whose content streams without changing their keys.
  void sync_rows(toolkit::ListState& list, std::optional<std::string_view> session,
                 std::vector<std::uint64_t> keys, std::uint64_t revision, std::uint8_t text_size,
                 std::optional<std::size_t> live_from = std::nullopt);

  // The row keys of the last build.
  const std::vector<std::uint64_t>& keys() const { return keys_; }

  // The place kept for `session`; none when it was left at its bottom or never left.
  std::optional<SavedPosition> saved_position(std::string_view session) const;
  // The kept place that waits for its row to appear.
  const std::optional<SavedPosition>& pending_restore() const { return pending_restore_; }

 private:
  std::optional<SavedPosition> position_to_save(const toolkit::ListState& list) const;
  // Scrolls to the kept place when its row is there; false when it is not.
  static bool apply(toolkit::ListState& list, const SavedPosition& position,
                    std::span<const std::uint64_t> keys);

  bool built_ = false;
  std::vector<std::uint64_t> keys_;
  std::optional<std::string> session_;
  std::map<std::string, std::optional<SavedPosition>, std::less<>> saved_;
  std::optional<SavedPosition> pending_restore_;
  std::uint8_t text_size_ = 0;
  std::uint64_t revision_ = 0;
};

// Scrolls `list` to the top of `row` (clamped to the rows there are) and stops it following
// the bottom.
void scroll_list_to_row(toolkit::ListState& list, std::size_t row);

}  // namespace kestrov_ide::workspace::timeline_list
