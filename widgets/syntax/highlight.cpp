#include "widgets/syntax/highlight.h"

#include <array>
#include <utility>

namespace widgets::syntax {

namespace {

using Capture = std::pair<std::string_view, HighlightKind>;

// Capture names by their first words; the longest listed prefix of a name decides, so
// "string.escape" is an Escape while "string.special.key" is a String.
constexpr std::array CAPTURES = {
    Capture{"keyword", HighlightKind::Keyword},
    Capture{"conditional", HighlightKind::Keyword},
    Capture{"repeat", HighlightKind::Keyword},
    Capture{"include", HighlightKind::Keyword},
    Capture{"exception", HighlightKind::Keyword},
    Capture{"variable.builtin", HighlightKind::Keyword},  // self, this
    Capture{"string", HighlightKind::String},
    Capture{"character", HighlightKind::String},
    Capture{"string.escape", HighlightKind::Escape},
    Capture{"escape", HighlightKind::Escape},
    Capture{"comment", HighlightKind::Comment},
    Capture{"number", HighlightKind::Number},
    Capture{"float", HighlightKind::Number},
    Capture{"function", HighlightKind::Function},
    Capture{"method", HighlightKind::Function},
    Capture{"type", HighlightKind::Type},
    Capture{"constructor", HighlightKind::Type},
    Capture{"module", HighlightKind::Type},
    Capture{"namespace", HighlightKind::Type},
    Capture{"variable", HighlightKind::Variable},
    Capture{"parameter", HighlightKind::Variable},
    Capture{"property", HighlightKind::Property},
    Capture{"field", HighlightKind::Property},
    Capture{"variable.member", HighlightKind::Property},
    Capture{"constant", HighlightKind::Constant},
    Capture{"boolean", HighlightKind::Constant},
    Capture{"operator", HighlightKind::Operator},
    Capture{"punctuation", HighlightKind::Punctuation},
    Capture{"tag", HighlightKind::Tag},
    Capture{"attribute", HighlightKind::Attribute},
    Capture{"label", HighlightKind::Label},
    Capture{"text.title", HighlightKind::Heading},
    Capture{"markup.heading", HighlightKind::Heading},
    Capture{"text.emphasis", HighlightKind::Emphasis},
    Capture{"markup.italic", HighlightKind::Emphasis},
    Capture{"text.strong", HighlightKind::Strong},
    Capture{"markup.bold", HighlightKind::Strong},
    Capture{"text.uri", HighlightKind::Link},
    Capture{"text.reference", HighlightKind::Link},
    Capture{"markup.link", HighlightKind::Link},
    Capture{"text.literal", HighlightKind::Literal},
    Capture{"markup.raw", HighlightKind::Literal},
};

// `prefix` is `name` or its first dot-separated words.
bool is_prefix(std::string_view prefix, std::string_view name) {
  return name.starts_with(prefix) && (name.size() == prefix.size() || name[prefix.size()] == '.');
}

struct Palette {
  std::array<std::uint32_t, 21> rgb;
};

// Indexed by HighlightKind; None is the text's own colour and never drawn from here.
constexpr Palette LIGHT = {{
    0x1f2328,  // None
    0xcf222e,  // Keyword
    0x0a3069,  // String
    0x6e7781,  // Comment
    0x0550ae,  // Number
    0x8250df,  // Function
    0x953800,  // Type
    0x1f2328,  // Variable
    0x0550ae,  // Property
    0x0550ae,  // Constant
    0xcf222e,  // Operator
    0x57606a,  // Punctuation
    0x116329,  // Tag
    0x0550ae,  // Attribute
    0x0550ae,  // Heading
    0x1f2328,  // Emphasis
    0x0969da,  // Link
    0x1f2328,  // Strong
    0x0a3069,  // Literal
    0x116329,  // Escape
    0x953800,  // Label
}};

constexpr Palette DARK = {{
    0xe6edf3,  // None
    0xff7b72,  // Keyword
    0xa5d6ff,  // String
    0x8b949e,  // Comment
    0x79c0ff,  // Number
    0xd2a8ff,  // Function
    0xffa657,  // Type
    0xe6edf3,  // Variable
    0x79c0ff,  // Property
    0x79c0ff,  // Constant
    0xff7b72,  // Operator
    0x9da7b3,  // Punctuation
    0x7ee787,  // Tag
    0x79c0ff,  // Attribute
    0x79c0ff,  // Heading
    0xe6edf3,  // Emphasis
    0x58a6ff,  // Link
    0xe6edf3,  // Strong
    0xa5d6ff,  // Literal
    0x7ee787,  // Escape
    0xffa657,  // Label
}};

}  // namespace

HighlightKind highlight_kind_for_capture(std::string_view capture) {
  HighlightKind kind = HighlightKind::None;
  std::size_t best = 0;
  for (const auto& [prefix, candidate] : CAPTURES) {
    if (prefix.size() > best && is_prefix(prefix, capture)) {
      kind = candidate;
      best = prefix.size();
    }
  }
  return kind;
}

toolkit::Hsla highlight_color(HighlightKind kind, bool dark) {
  const Palette& palette = dark ? DARK : LIGHT;
  auto index = static_cast<std::size_t>(kind);
  return toolkit::rgb(index < palette.rgb.size() ? palette.rgb[index] : palette.rgb[0]);
}

}  // namespace widgets::syntax
