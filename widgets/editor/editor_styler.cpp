#include "widgets/editor/editor_styler.h"

#include <algorithm>

#include "widgets/syntax/syntax_document.h"

namespace widgets {
namespace {

class PlainStyler final : public EditorStyler {
 public:
  void edited(std::span<const input::TextChange>, const std::string&) override {}
  std::vector<StyledSpan> spans(std::size_t, std::size_t, bool) override { return {}; }
};

class SyntaxStyler final : public EditorStyler {
 public:
  SyntaxStyler(syntax::Language language, const std::string& text) : document_(language, text) {}

  void edited(std::span<const input::TextChange> changes, const std::string& text) override {
    if (changes.size() == 1) {
      const input::TextChange& c = changes.front();
      document_.edit(edit_of(c.start, c.old_end, c.new_end),
                     std::string_view(text).substr(c.start, c.new_end - c.start));
      return;
    }
    // Several places at once (a rename, an undone run of typing): one edit from the
    // first byte that differs to the last, found against the text the document holds.
    const std::string& old = document_.text();
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(old.size(), text.size());
    while (prefix < shorter && old[prefix] == text[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
      ++suffix;
    }
    document_.edit(edit_of(prefix, old.size() - suffix, text.size() - suffix),
                   std::string_view(text).substr(prefix, text.size() - suffix - prefix));
  }

  std::vector<StyledSpan> spans(std::size_t start, std::size_t end, bool dark) override {
    std::vector<StyledSpan> out;
    for (const syntax::HighlightSpan& span :
         document_.highlights(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end))) {
      if (span.kind == syntax::HighlightKind::None) continue;
      out.push_back({span.start, span.end, syntax::highlight_color(span.kind, dark)});
    }
    return out;
  }

 private:
  static syntax::TextEdit edit_of(std::size_t start, std::size_t old_end, std::size_t new_end) {
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(old_end),
            static_cast<std::uint32_t>(new_end)};
  }

  syntax::SyntaxDocument document_;
};

}  // namespace

std::unique_ptr<EditorStyler> plain_styler() {
  return std::make_unique<PlainStyler>();
}

std::unique_ptr<EditorStyler> syntax_styler(syntax::Language language, const std::string& text) {
  if (language == syntax::Language::Text) return plain_styler();
  return std::make_unique<SyntaxStyler>(language, text);
}

}  // namespace widgets
