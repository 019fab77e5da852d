#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/color.h"

namespace widgets::syntax {

// What a piece of code is, as far as its colour goes. Grammars' capture names map onto
// these by their first words ("keyword.function" is a Keyword).
enum class HighlightKind : std::uint8_t {
  None,
  Keyword,
  String,
  Comment,
  Number,
  Function,
  Type,
  Variable,
  Property,
  Constant,
  Operator,
  Punctuation,
  Tag,
  Attribute,
  Heading,
  Emphasis,
  Link,
  Strong,
  Literal,  // code in prose: Markdown's code blocks and spans
  Escape,
  Label,
};

// Bytes [start, end) of a text are of `kind`.
struct HighlightSpan {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  HighlightKind kind = HighlightKind::None;

  friend bool operator==(const HighlightSpan&, const HighlightSpan&) = default;
};

// The kind a capture name stands for; None for names no colour is given to.
HighlightKind highlight_kind_for_capture(std::string_view capture);

// The colour code of `kind` is drawn in, on a dark or a light background.
toolkit::Hsla highlight_color(HighlightKind kind, bool dark);

}  // namespace widgets::syntax
