#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

// What an input tells its subscribers.
namespace widgets::input {

// Bytes [start, old_end) of the text before the edit became [start, new_end) after it.
struct TextChange {
  std::size_t start = 0;
  std::size_t old_end = 0;
  std::size_t new_end = 0;
  friend bool operator==(const TextChange&, const TextChange&) = default;
};

// The text changed: its new version and the ranges edited, in the order they were made.
struct Changed {
  std::uint64_t version = 0;
  std::vector<TextChange> changes;
};

// Enter was pressed where it submits; `secondary` with Ctrl (the main command key).
struct Enter {
  bool secondary = false;
  bool shift = false;
};

struct Focus {};
struct Blur {};

using Event = std::variant<Changed, Enter, Focus, Blur>;

}  // namespace widgets::input
