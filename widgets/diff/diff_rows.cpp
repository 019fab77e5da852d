#include "widgets/diff/diff_rows.h"

#include <algorithm>

namespace widgets {
namespace {

std::uint64_t number_on(const DiffRow& row, DiffSide side) {
  return side == DiffSide::Old ? row.old_line : row.new_line;
}

}  // namespace

std::optional<std::size_t> find_diff_row(const std::vector<DiffRow>& rows, std::uint32_t file,
                                         DiffSide side, std::uint64_t line) {
  auto first = std::find_if(rows.begin(), rows.end(), [&](const DiffRow& row) {
    return row.file == file && row.kind == DiffRow::Kind::FileHeader;
  });
  if (first == rows.end()) return std::nullopt;
  std::size_t best = static_cast<std::size_t>(first - rows.begin());
  for (std::size_t i = best + 1; i < rows.size() && rows[i].file == file; ++i) {
    const DiffRow& row = rows[i];
    if (row.kind != DiffRow::Kind::Line) continue;
    std::uint64_t number = number_on(row, side);
    if (number == 0) continue;
    if (number > line) break;
    best = i;
    if (number == line) break;
  }
  return best;
}

std::vector<DiffRow> build_diff_rows(const std::vector<DiffFile>& files,
                                     const std::vector<bool>& kept,
                                     const std::vector<DiffAnchor>& anchors) {
  std::vector<DiffRow> rows;
  for (std::uint32_t f = 0; f < files.size(); ++f) {
    const FilePatch& patch = files[f].patch;
    rows.push_back({DiffRow::Kind::FileHeader, f, 0, 0, 0, 0});
    if (patch.hunks.empty()) {
      for (std::uint32_t n = 0; n < patch.notes.size(); ++n) {
        rows.push_back({DiffRow::Kind::Note, f, 0, n, 0, 0});
      }
    }
    if (f < kept.size() && kept[f]) continue;
    for (std::uint32_t h = 0; h < patch.hunks.size(); ++h) {
      const Hunk& hunk = patch.hunks[h];
      rows.push_back({DiffRow::Kind::HunkHeader, f, h, 0, 0, 0});
      std::uint64_t old_line = hunk.old_start;
      std::uint64_t new_line = hunk.new_start;
      for (std::uint32_t i = 0; i < hunk.lines.size(); ++i) {
        DiffRow row{DiffRow::Kind::Line, f, h, i, 0, 0};
        LineKind kind = hunk.lines[i].kind;
        if (kind != LineKind::Added) row.old_line = old_line++;
        if (kind != LineKind::Removed) row.new_line = new_line++;
        rows.push_back(row);
      }
    }
  }
  if (anchors.empty()) return rows;

  // Each anchor's place, then the rows again with the anchors after their lines.
  std::vector<std::pair<std::size_t, std::uint32_t>> placed;  // (row, anchor)
  for (std::uint32_t a = 0; a < anchors.size(); ++a) {
    const DiffAnchor& anchor = anchors[a];
    auto file = std::find_if(files.begin(), files.end(),
                             [&](const DiffFile& f) { return f.name == anchor.file; });
    if (file == files.end()) continue;
    auto row = find_diff_row(rows, static_cast<std::uint32_t>(file - files.begin()), anchor.side,
                             anchor.line);
    if (row) placed.emplace_back(*row, a);
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<DiffRow> out;
  out.reserve(rows.size() + placed.size());
  auto next = placed.begin();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out.push_back(rows[i]);
    for (; next != placed.end() && next->first == i; ++next) {
      out.push_back({DiffRow::Kind::Anchor, rows[i].file, 0, next->second, 0, 0});
    }
  }
  return out;
}

}  // namespace widgets
