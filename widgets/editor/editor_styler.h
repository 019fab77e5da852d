#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/color.h"
#include "widgets/text/input_event.h"

namespace widgets {

// Bytes [start, end) of the text drawn in `color`.
struct StyledSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  toolkit::Hsla color;
};

// Colours a code editor's text. It is told of every edit as it happens, so it can keep
// what it knows of the text current without reading it all again, and it is asked only
// for the bytes of the lines in view.
class EditorStyler {
 public:
  virtual ~EditorStyler() = default;
  // Bytes [change.start, change.old_end) became [change.start, change.new_end) of `text`.
  virtual void edited(const input::TextChange& change, const std::string& text) = 0;
  // Coloured spans within bytes [start, end), in order, not overlapping; text outside
  // them keeps the editor's colour.
  virtual std::vector<StyledSpan> spans(std::size_t start, std::size_t end, bool dark) = 0;
};

// A styler that colours nothing: plain text, for unknown languages.
std::unique_ptr<EditorStyler> plain_styler();

}  // namespace widgets
