#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "widgets/syntax/language.h"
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
  // The changes of one edit, in the order they were made, and the text after all of them.
  virtual void edited(std::span<const input::TextChange> changes, const std::string& text) = 0;
  // Coloured spans within bytes [start, end), in order, not overlapping; text outside
  // them keeps the editor's colour.
  virtual std::vector<StyledSpan> spans(std::size_t start, std::size_t end, bool dark) = 0;
};

// A styler that colours nothing: plain text.
std::unique_ptr<EditorStyler> plain_styler();
// Colours by the language's grammar, re-parsing only what each edit touched; plain for
// Text and for a language whose grammar does not load.
std::unique_ptr<EditorStyler> syntax_styler(syntax::Language language, const std::string& text);

}  // namespace widgets
