#include "widgets/diff/diff_state.h"

#include <algorithm>
#include <string>

namespace widgets {
namespace {

// Rows are one line of text high; anchors and headers are measured when shown.
constexpr toolkit::ListOptions LIST_OPTIONS{.overdraw = 200, .estimated_row_height = 20};

}  // namespace

DiffState::DiffState(toolkit::ElementId id) : id_(std::move(id)), list_(0, LIST_OPTIONS) {}

void DiffState::set_files(std::vector<DiffFile> files) {
  std::vector<bool> kept(files.size(), false);
  for (std::size_t i = 0; i < files.size(); ++i) kept[i] = this->kept(files[i].name);
  files_ = std::move(files);
  kept_ = std::move(kept);
  std::erase_if(anchors_, [&](const DiffAnchor& a) { return !file_index(a.file); });
  if (selection_ && !file_index(selection_->file)) selection_.reset();
  drag_.reset();
  rows_ = build_diff_rows(files_, kept_, anchors_);
  list_.reset(rows_.size());
  std::uint64_t largest = 0;
  for (const DiffFile& file : files_) {
    for (const Hunk& hunk : file.patch.hunks) {
      largest =
          std::max({largest, hunk.old_start + hunk.old_count, hunk.new_start + hunk.new_count});
    }
  }
  number_digits_ = std::to_string(largest).size();
}

std::uint64_t DiffState::added() const {
  std::uint64_t n = 0;
  for (const DiffFile& file : files_) n += file.patch.added;
  return n;
}

std::uint64_t DiffState::removed() const {
  std::uint64_t n = 0;
  for (const DiffFile& file : files_) n += file.patch.removed;
  return n;
}

void DiffState::set_anchors(std::vector<DiffAnchor> anchors) {
  anchors_ = std::move(anchors);
  rebuild_rows();
}

std::optional<std::uint32_t> DiffState::file_index(std::string_view name) const {
  for (std::uint32_t i = 0; i < files_.size(); ++i) {
    if (files_[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> DiffState::row_of(std::string_view file, DiffSide side,
                                             std::uint64_t line) const {
  auto index = file_index(file);
  if (!index) return std::nullopt;
  return find_diff_row(rows_, *index, side, line);
}

bool DiffState::scroll_to(std::string_view file, DiffSide side, std::uint64_t line) {
  auto row = row_of(file, side, line);
  if (!row) return false;
  list_.scroll_to({*row, 0});
  return true;
}

void DiffState::set_kept(std::string_view file, bool kept) {
  auto index = file_index(file);
  if (!index || kept_[*index] == kept) return;
  kept_[*index] = kept;
  rebuild_rows();
}

bool DiffState::kept(std::string_view file) const {
  auto index = file_index(file);
  return index && kept_[*index];
}

void DiffState::rebuild_rows() {
  // The row at the top by what it shows: an anchor counts as the row it follows.
  toolkit::ListOffset top = list_.scroll_top();
  std::optional<DiffRow> top_row;
  for (std::size_t i = std::min(top.row + 1, rows_.size()); i-- > 0;) {
    if (rows_[i].kind != DiffRow::Kind::Anchor) {
      top_row = rows_[i];
      break;
    }
  }
  rows_ = build_diff_rows(files_, kept_, anchors_);
  list_.reset(rows_.size());
  if (!top_row) return;
  auto same = std::find(rows_.begin(), rows_.end(), *top_row);
  if (same == rows_.end()) {
    // A folded file's lines are gone: keep its header at the top.
    same = std::find_if(rows_.begin(), rows_.end(), [&](const DiffRow& r) {
      return r.file == top_row->file && r.kind == DiffRow::Kind::FileHeader;
    });
  }
  if (same != rows_.end()) {
    list_.scroll_to({static_cast<std::size_t>(same - rows_.begin()), top.offset_in_row});
  }
}

void DiffState::start_pick(std::size_t row, DiffSide side) {
  if (row >= rows_.size()) return;
  const DiffRow& r = rows_[row];
  std::uint64_t line = side == DiffSide::Old ? r.old_line : r.new_line;
  if (r.kind != DiffRow::Kind::Line || line == 0) return;
  drag_ = Drag{r.file, side, line};
  selection_ = LinePick{files_[r.file].name, side, line, line};
}

void DiffState::extend_pick(std::size_t row) {
  if (!drag_ || row >= rows_.size()) return;
  const DiffRow& r = rows_[row];
  std::uint64_t line = drag_->side == DiffSide::Old ? r.old_line : r.new_line;
  // Only lines of the same file with a number on the side the pick began on.
  if (r.kind != DiffRow::Kind::Line || r.file != drag_->file || line == 0) return;
  selection_ = LinePick{files_[r.file].name, drag_->side, std::min(drag_->start, line),
                        std::max(drag_->start, line)};
}

std::optional<LinePick> DiffState::finish_pick() {
  if (!drag_) return std::nullopt;
  drag_.reset();
  return selection_;
}

}  // namespace widgets
