#pragma once

#include <cstdint>
#include <optional>

namespace kestrov_ide_engine::chat {

// What the Chat AI engine reports beside one reply. Only the token counts are here
// so far; the timeline keeps the record per entry and adds up the counts of a
// stored session.
struct ReplyExtras {
  std::optional<std::int64_t> input_tokens;
  std::optional<std::int64_t> output_tokens;

  bool operator==(const ReplyExtras&) const = default;
};

}  // namespace kestrov_ide_engine::chat
