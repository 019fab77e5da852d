#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrov_ide_engine::conversation {
class Timeline;
}

// The list that jumps to one of the user's messages of a session.
namespace kestrov_ide::workspace::overlays {

struct JumpRow {
  // The message's first line, trimmed, at most 110 characters; "Turn #n" when empty.
  std::string label;
  // "#n": the message is the user's n-th, counting from 1.
  std::string turn;
  // Where the message stands in the timeline.
  std::size_t entry_index = 0;

  bool operator==(const JumpRow&) const = default;
};

inline constexpr std::size_t JUMP_LABEL_CHARS = 110;

// One row per message of the user, in timeline order.
std::vector<JumpRow> jump_rows(const kestrov_ide_engine::conversation::Timeline& timeline);

// The label of message `text`, the user's `turn`-th.
std::string jump_label(std::string_view text, std::size_t turn);

}  // namespace kestrov_ide::workspace::overlays
