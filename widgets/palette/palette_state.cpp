#include "widgets/palette/palette_state.h"

#include <numeric>

#include "toolkit/window/window.h"

namespace widgets {

namespace {

std::vector<std::string> searchable_texts(const std::vector<PaletteEntry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const PaletteEntry& entry : entries) {
    std::string text = entry.title;
    for (const std::string& word : entry.search_words) {
      // A line break keeps a query word from matching across two of them.
      text += '\n';
      text += word;
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace

PaletteState::PaletteState(std::vector<PaletteEntry> entries)
    : entries_(std::move(entries)),
      filter_(searchable_texts(entries_)),
      rows_(entries_.size()),
      focus_(toolkit::Window::focus_handle()) {
  std::iota(rows_.begin(), rows_.end(), std::size_t{0});
  if (!rows_.empty()) highlighted_ = 0;
}

void PaletteState::set_query(std::string_view query) {
  query_ = std::string(query);
  rows_ = filter_.matches(query_);
  highlighted_.reset();
  if (!rows_.empty()) highlight(0);
}

const PaletteEntry* PaletteState::highlighted_entry() const {
  if (!highlighted_) return nullptr;
  return &entries_[rows_[*highlighted_]];
}

void PaletteState::highlight(std::size_t row) {
  if (row >= rows_.size()) return;
  highlighted_ = row;
  scroll_.reveal_item(row);
}

void PaletteState::highlight_next() {
  if (rows_.empty()) return;
  highlight(highlighted_ && *highlighted_ + 1 < rows_.size() ? *highlighted_ + 1 : 0);
}

void PaletteState::highlight_previous() {
  if (rows_.empty()) return;
  highlight(highlighted_ && *highlighted_ > 0 ? *highlighted_ - 1 : rows_.size() - 1);
}

}  // namespace widgets
