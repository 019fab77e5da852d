#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/entries/entry_context.h"
#include "app/workspace/timeline_list/timeline_rows.h"

namespace kestrov_ide::workspace::timeline_list {

// What one build of the timeline list hands to its row callback: the rows and what every
// row's renderer reads besides the Workspace, fixed once a frame.
struct RowRenderState {
  std::vector<TimelineRow> rows;
  std::vector<std::uint64_t> keys;
  // The shown session; none while none is shown.
  std::optional<std::string> session_key;
  // The last message of the user in the whole timeline.
  std::optional<std::size_t> last_user_message;
  entries::EntryActions actions;
  bool chat_ai = false;
  std::uint8_t text_size = 15;
  std::int64_t now_seconds = 0;
};

// The reading text size: the setting clamped to 13..18, 15 when unset.
std::uint8_t reading_text_size(std::optional<std::uint8_t> setting);
// The widest the reading column grows: 52 px a step of the reading size plus 48 px.
float reading_column_width(std::optional<std::uint8_t> setting);

}  // namespace kestrov_ide::workspace::timeline_list
