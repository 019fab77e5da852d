#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/syntax/highlight.h"
#include "widgets/syntax/language.h"

namespace widgets::syntax {

// Bytes [start, old_end) of the text were replaced by bytes [start, new_end).
struct TextEdit {
  std::uint32_t start = 0;
  std::uint32_t old_end = 0;
  std::uint32_t new_end = 0;
};

// One text in one language, kept parsed: an edit re-parses only what it touched, and
// highlighting asks only for the range on screen. A language without a grammar, or a
// grammar that fails to load, gives no spans: the text is drawn plain.
//
//   SyntaxDocument doc(Language::Rust, text);
//   doc.edit({.start = 4, .old_end = 4, .new_end = 5}, "x");
//   for (HighlightSpan span : doc.highlights(first_visible_byte, last_visible_byte)) ...
class SyntaxDocument {
 public:
  SyntaxDocument(Language language, std::string_view text);
  ~SyntaxDocument();
  SyntaxDocument(SyntaxDocument&&) noexcept;
  SyntaxDocument& operator=(SyntaxDocument&&) noexcept;

  // Replaces bytes [edit.start, edit.old_end) with `new_text` (whose size is
  // edit.new_end - edit.start) and re-parses. An edit outside the text is clamped to it.
  void edit(const TextEdit& edit, std::string_view new_text);

  // The spans of bytes [start, end): sorted, not overlapping (an inner capture wins over
  // the one around it), clipped to the range.
  std::vector<HighlightSpan> highlights(std::uint32_t start, std::uint32_t end) const;

  Language language() const;
  const std::string& text() const;

 private:
  struct Parsed;
  Language language_;
  std::string text_;
  std::unique_ptr<Parsed> parsed_;  // null when the language has no usable grammar
};

// The spans of a whole text, parsed once.
std::vector<HighlightSpan> highlight_text(Language language, std::string_view text);

// Loads every grammar and compiles its queries, which takes tens of milliseconds for the
// largest (Rust's, TypeScript's): called off the UI thread at start, it spares the first
// document or code block of a language that pause. Blocks; safe from any thread.
void preload_grammars();

}  // namespace widgets::syntax
