#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// Names an element across frames: a name ("send-button"), or a name and an index
// ("row", 3) for elements made in a loop. An id with the same characters is the same
// id, however its text was made.
struct ElementId {
  std::string name;
  std::optional<std::uint64_t> index;

  ElementId(std::string_view name) : name(name) {}  // NOLINT: implicit
  ElementId(const char* name) : name(name) {}       // NOLINT: implicit
  ElementId(std::string_view name, std::uint64_t index) : name(name), index(index) {}

  // "name" or "name#3", as it appears in a path of ids.
  void append_to(std::string& out) const;
  friend bool operator==(const ElementId&, const ElementId&) = default;
};

}  // namespace toolkit
