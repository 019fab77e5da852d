#include "widgets/syntax/syntax_document.h"

#include <algorithm>

namespace widgets::syntax {

struct SyntaxDocument::Parsed {};

SyntaxDocument::SyntaxDocument(Language language, std::string_view text)
    : language_(language), text_(text) {}
SyntaxDocument::~SyntaxDocument() = default;
SyntaxDocument::SyntaxDocument(SyntaxDocument&&) noexcept = default;
SyntaxDocument& SyntaxDocument::operator=(SyntaxDocument&&) noexcept = default;

void SyntaxDocument::edit(const TextEdit& edit, std::string_view new_text) {
  std::uint32_t size = static_cast<std::uint32_t>(text_.size());
  std::uint32_t start = std::min(edit.start, size);
  std::uint32_t old_end = std::clamp(edit.old_end, start, size);
  text_.replace(start, old_end - start, new_text);
}

std::vector<HighlightSpan> SyntaxDocument::highlights(std::uint32_t, std::uint32_t) const {
  return {};
}

Language SyntaxDocument::language() const {
  return language_;
}

const std::string& SyntaxDocument::text() const {
  return text_;
}

std::vector<HighlightSpan> highlight_text(Language language, std::string_view text) {
  return SyntaxDocument(language, text).highlights(0, static_cast<std::uint32_t>(text.size()));
}

}  // namespace widgets::syntax
