#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/element/element_id.h"
#include "widgets/diff/patch.h"

namespace widgets {

// One file of a diff view: the name it is shown and called back by, its parsed patch
// and the language its lines are highlighted in.
struct DiffFile {
  std::string name;
  FilePatch patch;
  std::optional<std::string> language;
};

// A row the owner draws under a line: below line `line` on `side` of file `file`.
struct DiffAnchor {
  toolkit::ElementId id;
  std::string file;
  DiffSide side = DiffSide::New;
  std::uint64_t line = 0;
};

// Lines picked on one side of one file, first ≤ last.
struct LinePick {
  std::string file;
  DiffSide side = DiffSide::New;
  std::uint64_t first = 0;
  std::uint64_t last = 0;

  friend bool operator==(const LinePick&, const LinePick&) = default;
};

}  // namespace widgets
