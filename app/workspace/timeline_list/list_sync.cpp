#include "app/workspace/timeline_list/list_sync.h"

#include <algorithm>
#include <utility>

namespace kestrov_ide::workspace::timeline_list {

void TimelineListState::sync_rows(toolkit::ListState& list, std::optional<std::string_view> session,
                                  std::vector<std::uint64_t> keys, std::uint64_t revision,
                                  std::uint8_t text_size, std::optional<std::size_t> live_from) {
  const bool session_changed = !built_ || session_ != session;
  if (session_changed) {
    if (session_) saved_[*session_] = position_to_save(list);
    session_ = session ? std::optional<std::string>(*session) : std::nullopt;
    pending_restore_.reset();
    list.reset(keys.size());
    list.set_follows_bottom(true);
    list.scroll_to_end();
    if (session) {
      const auto saved = saved_.find(*session);
      if (saved != saved_.end() && saved->second && !apply(list, *saved->second, keys))
        pending_restore_ = saved->second;
    }
  } else {
    const std::size_t old_count = keys_.size();
    const std::size_t new_count = keys.size();
    std::size_t prefix = 0;
    while (prefix < old_count && prefix < new_count && keys_[prefix] == keys[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < old_count - prefix && suffix < new_count - prefix &&
           keys_[old_count - 1 - suffix] == keys[new_count - 1 - suffix])
      ++suffix;
    if (prefix != old_count || prefix != new_count)
      list.splice(prefix, old_count - suffix, new_count - prefix - suffix);
    if (pending_restore_ && apply(list, *pending_restore_, keys)) pending_restore_.reset();
    if (text_size != text_size_) {
      list.remeasure();
    } else if (revision != revision_ && new_count > 0) {
      list.remeasure_range(std::min(live_from.value_or(new_count - 1), new_count - 1), new_count);
    }
  }
  built_ = true;
  keys_ = std::move(keys);
  text_size_ = text_size;
  revision_ = revision;
}

std::optional<SavedPosition> TimelineListState::saved_position(std::string_view session) const {
  const auto saved = saved_.find(session);
  return saved == saved_.end() ? std::nullopt : saved->second;
}

std::optional<SavedPosition> TimelineListState::position_to_save(
    const toolkit::ListState& list) const {
  if (keys_.empty() || list.follows_bottom()) return std::nullopt;
  const bool can_scroll = list.content_height() > list.viewport_height() + 1;
  const float below = list.max_scroll_offset() - list.scroll_offset();
  if (!can_scroll || below <= RESTORE_MIN_BELOW) return std::nullopt;
  const toolkit::ListOffset top = list.scroll_top();
  if (top.row >= keys_.size()) return std::nullopt;
  return SavedPosition{.row_key = keys_[top.row], .offset = top.offset_in_row};
}

bool TimelineListState::apply(toolkit::ListState& list, const SavedPosition& position,
                              std::span<const std::uint64_t> keys) {
  const auto found = std::ranges::find(keys, position.row_key);
  if (found == keys.end()) return false;
  const auto row = static_cast<std::size_t>(found - keys.begin());
  list.scroll_to({.row = std::min(row, list.row_count()), .offset_in_row = position.offset});
  list.set_follows_bottom(false);
  return true;
}

void scroll_list_to_row(toolkit::ListState& list, std::size_t row) {
  list.scroll_to({.row = std::min(row, list.row_count()), .offset_in_row = 0});
  list.set_follows_bottom(false);
}

}  // namespace kestrov_ide::workspace::timeline_list
