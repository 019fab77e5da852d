#include "widgets/text/text_buffer.h"

#include <algorithm>

namespace widgets {

TextBuffer::TextBuffer(std::string text) : original_(std::move(text)), size_(original_.size()) {
  if (!original_.empty()) pieces_.push_back({false, 0, original_.size()});
  flat_ = original_;
}

std::string_view TextBuffer::bytes(const Piece& piece) const {
  return std::string_view(piece.added ? added_ : original_).substr(piece.start, piece.length);
}

std::size_t TextBuffer::split_at(std::size_t offset) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (at == offset) return i;
    Piece& piece = pieces_[i];
    if (offset < at + piece.length) {
      Piece tail{piece.added, piece.start + (offset - at), piece.length - (offset - at)};
      piece.length = offset - at;
      pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      return i + 1;
    }
    at += piece.length;
  }
  return pieces_.size();
}

void TextBuffer::replace(std::size_t start, std::size_t end, std::string_view text) {
  end = std::min(end, size_);
  start = std::min(start, end);
  if (start == end && text.empty()) return;
  flat_valid_ = false;

  std::size_t first = split_at(start);
  std::size_t last = split_at(end);
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                pieces_.begin() + static_cast<std::ptrdiff_t>(last));
  size_ -= end - start;
  if (text.empty()) return;

  // Typing appends to the piece it extends instead of adding one per keystroke.
  if (first > 0) {
    Piece& before = pieces_[first - 1];
    if (before.added && before.start + before.length == added_.size()) {
      added_.append(text);
      before.length += text.size();
      size_ += text.size();
      return;
    }
  }
  Piece piece{true, added_.size(), text.size()};
  added_.append(text);
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(first), piece);
  size_ += text.size();
}

std::string TextBuffer::slice(std::size_t start, std::size_t end) const {
  end = std::min(end, size_);
  std::string out;
  if (start >= end) return out;
  if (flat_valid_) return flat_.substr(start, end - start);
  out.reserve(end - start);
  std::size_t at = 0;
  for (const Piece& piece : pieces_) {
    std::size_t piece_end = at + piece.length;
    if (piece_end > start && at < end) {
      std::size_t from = std::max(start, at) - at;
      std::size_t to = std::min(end, piece_end) - at;
      out.append(bytes(piece).substr(from, to - from));
    }
    if (piece_end >= end) break;
    at = piece_end;
  }
  return out;
}

const std::string& TextBuffer::text() const {
  if (!flat_valid_) {
    flat_.clear();
    flat_.reserve(size_);
    for (const Piece& piece : pieces_) flat_.append(bytes(piece));
    flat_valid_ = true;
  }
  return flat_;
}

}  // namespace widgets
