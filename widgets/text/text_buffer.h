#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

// The text of an input as a piece table: the text it started with and everything added
// since stay where they were written, and the text is a list of pieces of the two. An
// edit splits at most one piece and adds one, so pasting 10 MB copies the paste once
// and typing in a large text copies nothing of it. The whole text is put together only
// when asked for, and kept until the next edit.
class TextBuffer {
 public:
  explicit TextBuffer(std::string text = {});

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Replaces bytes [start, end) with `text`; offsets past the end are clamped.
  void replace(std::size_t start, std::size_t end, std::string_view text);
  // Bytes [start, end).
  std::string slice(std::size_t start, std::size_t end) const;
  // The whole text.
  const std::string& text() const;
  // How many pieces the text is made of (for tests of the table's upkeep).
  std::size_t piece_count() const { return pieces_.size(); }

 private:
  struct Piece {
    bool added = false;  // in `added_`, else in `original_`
    std::size_t start = 0;
    std::size_t length = 0;
  };
  std::string_view bytes(const Piece& piece) const;
  // Splits so that a piece starts at `offset`; returns that piece's index.
  std::size_t split_at(std::size_t offset);

  std::string original_;
  std::string added_;
  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
  mutable std::string flat_;
  mutable bool flat_valid_ = true;
};

}  // namespace widgets
