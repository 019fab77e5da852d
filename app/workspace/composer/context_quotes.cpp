#include "app/workspace/composer/context_quotes.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::composer {
namespace {

std::string_view kind_label(QuoteKind kind) {
  switch (kind) {
    case QuoteKind::Message:
      return "Quoted message";
    case QuoteKind::Code:
      return "Code selection";
    case QuoteKind::DiffHunk:
      return "Diff hunk";
    case QuoteKind::Terminal:
      break;
  }
  return "Terminal excerpt";
}

// Appends the first lines of `text` as quoted lines; a final line break adds no line.
void append_quoted_lines(std::string& out, std::string_view text) {
  std::size_t lines = 0;
  while (!text.empty() && lines < QUOTE_LINE_LIMIT) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    out += fmt::format("> {}\n", line);
    ++lines;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

}  // namespace

std::string context_quote_label(const ContextQuote& quote) {
  if (!quote.path) return std::string(kind_label(quote.kind));
  if (!quote.first_line) return fmt::format("`{}`", *quote.path);
  if (quote.last_line && *quote.last_line > *quote.first_line) {
    return fmt::format("`{}` (L{}-L{})", *quote.path, *quote.first_line, *quote.last_line);
  }
  return fmt::format("`{}` (L{})", *quote.path, *quote.first_line);
}

std::optional<std::string> format_context_quotes(const std::vector<ContextQuote>& quotes) {
  if (quotes.empty()) return std::nullopt;
  std::string out;
  for (const ContextQuote& quote : quotes) {
    out += fmt::format("> **Context ({})**\n", context_quote_label(quote));
    append_quoted_lines(out, quote.text);
    if (!quote.note.empty()) out += fmt::format("Note: {}\n", quote.note);
    out += '\n';
  }
  return out;
}

std::optional<std::string> take_review_note(ReviewNotes& notes, const std::string& key) {
  auto it = notes.find(key);
  if (it == notes.end()) return std::nullopt;
  std::string note(kestrov_kernel::trim_unicode(it->second));
  notes.erase(it);
  if (note.empty()) return std::nullopt;
  return note;
}

std::string prefix_review_note(std::string_view note, std::string_view text) {
  std::string header = fmt::format(
      fmt::runtime(kestrov_kernel::tr("[Ghi chú duyệt thay đổi]: {}\n\n", "[Review note]: {}\n\n")),
      kestrov_kernel::trim_unicode(note));
  if (kestrov_kernel::trim_unicode(text).empty()) {
    header.erase(header.find_last_not_of(" \t\r\n") + 1);
    return header;
  }
  return header.append(text);
}

}  // namespace kestrov_ide::workspace::composer
