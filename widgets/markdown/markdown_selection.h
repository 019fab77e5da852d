#pragma once

#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/geometry.h"
#include "widgets/markdown/text_hits.h"

namespace widgets {

// One text of a block (a paragraph, heading, table cell or code line): where it was laid
// out when last drawn, what it says, and what joins it to the next text in a copy ("\t"
// between table cells, "\n" elsewhere).
struct DrawnText {
  std::shared_ptr<TextHits> hits;
  std::string text;
  char joiner = '\n';
};

// What a view keeps of a top block while the block stays unchanged: its size when last
// laid out (height < 0: never) and its texts in reading order.
struct DrawnBlock {
  float width = -1;
  float height = -1;
  std::vector<DrawnText> texts;
};

// A place in a view's text: a top block, one of its texts, and a byte in it.
struct TextPoint {
  std::size_t block = 0;
  std::size_t text = 0;
  std::size_t byte = 0;
  friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
};

using ByteRange = std::pair<std::size_t, std::size_t>;

// The part of a view's text the pointer selected, across blocks. Blocks not drawn in a
// frame (far from the window) keep the texts they had, so a selection through them
// still copies them.
class MarkdownSelection {
 public:
  // Starts a frame: the view's top blocks in order, and which of them are drawn.
  void begin_frame() {
    blocks_.clear();
    drawn_.clear();
  }
  std::size_t add_block(std::shared_ptr<DrawnBlock> block, bool drawn);
  // Adds a text of the block being drawn; gives its layout record and its selected bytes.
  std::pair<std::shared_ptr<TextHits>, std::optional<ByteRange>> add_text(std::size_t block,
                                                                          std::string text,
                                                                          char joiner);

  // Pointer events, in window coordinates.
  void press(toolkit::Point point);
  void drag(toolkit::Point point);
  void release() { dragging_ = false; }
  bool dragging() const { return dragging_; }

  // The selected texts joined as they read; empty when nothing is selected.
  std::string selected_text() const;

 private:
  std::optional<TextPoint> point_at(toolkit::Point point) const;
  std::optional<std::pair<TextPoint, TextPoint>> ordered() const;
  std::optional<ByteRange> selected_bytes(const TextPoint& at, std::size_t size) const;

  std::vector<std::shared_ptr<DrawnBlock>> blocks_;
  std::vector<bool> drawn_;
  std::optional<TextPoint> anchor_;
  std::optional<TextPoint> focus_;
  bool dragging_ = false;
};

}  // namespace widgets
