#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "widgets/diff/diff_file.h"

namespace widgets {

// One row of the diff view, in display order.
struct DiffRow {
  enum class Kind : std::uint8_t { FileHeader, Note, HunkHeader, Line, Anchor };
  Kind kind = Kind::Line;
  std::uint32_t file = 0;
  std::uint32_t hunk = 0;      // HunkHeader, Line
  std::uint32_t item = 0;      // Line: index in the hunk; Note: index in the notes; Anchor: index
                               // in the anchors
  std::uint64_t old_line = 0;  // Line: its number on each side it shows on, else 0
  std::uint64_t new_line = 0;

  friend bool operator==(const DiffRow&, const DiffRow&) = default;
};

// The rows of `files`: per file a header; its notes when it has no hunks (a binary file,
// a rename); each hunk's header and lines, unless the file is kept (folded). Each anchor's
// row follows the line it names, or the nearest line before it on that side when that
// line is not shown, or the file's header.
std::vector<DiffRow> build_diff_rows(const std::vector<DiffFile>& files,
                                     const std::vector<bool>& kept,
                                     const std::vector<DiffAnchor>& anchors);

// The row of line `line` on `side` of file `file`, or the nearest shown row before it
// (the file's header at worst); none for a file not in `rows`.
std::optional<std::size_t> find_diff_row(const std::vector<DiffRow>& rows, std::uint32_t file,
                                         DiffSide side, std::uint64_t line);

}  // namespace widgets
