#include "widgets/text/text_units.h"

#include <utf8proc.h>

#include <algorithm>

namespace widgets {
namespace {

constexpr utf8proc_int32_t REPLACEMENT = 0xFFFD;

// The scalar value at `offset` and its length in bytes; a bad sequence reads as one
// byte of U+FFFD.
std::pair<utf8proc_int32_t, std::size_t> decode(std::string_view text, std::size_t offset) {
  utf8proc_int32_t cp = 0;
  auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                            static_cast<utf8proc_ssize_t>(text.size() - offset), &cp);
  if (n <= 0) return {REPLACEMENT, 1};
  return {cp, static_cast<std::size_t>(n)};
}

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t previous_char(std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  std::size_t p = offset - 1;
  while (p > 0 && offset - p < 4 && is_continuation(text[p])) --p;
  return p;
}

enum class Kind { Space, Word, Punctuation, LineBreak };

Kind kind_of(utf8proc_int32_t cp) {
  if (cp == '\n' || cp == '\r') return Kind::LineBreak;
  if (cp == '_') return Kind::Word;
  switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return Kind::Word;
    case UTF8PROC_CATEGORY_ZS:
      return Kind::Space;
    default:
      return cp == '\t' ? Kind::Space : Kind::Punctuation;
  }
}

Kind kind_at(std::string_view text, std::size_t offset) {
  return kind_of(decode(text, offset).first);
}
Kind kind_before(std::string_view text, std::size_t offset) {
  return kind_at(text, previous_char(text, offset));
}

}  // namespace

std::string sanitize_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII are copied as they are.
    std::size_t ascii = i;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out.append(bytes.substr(i, ascii - i));
    i = ascii;
    if (i == bytes.size()) break;
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data() + i),
                              static_cast<utf8proc_ssize_t>(bytes.size() - i), &cp);
    if (n <= 0) {
      out.append("\xEF\xBF\xBD");
      ++i;
    } else {
      out.append(bytes.substr(i, static_cast<std::size_t>(n)));
      i += static_cast<std::size_t>(n);
    }
  }
  return out;
}

std::size_t next_grapheme(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  auto [first, length] = decode(text, offset);
  // "\r\n" is one step.
  std::size_t at = offset + length;
  utf8proc_int32_t state = 0;
  utf8proc_int32_t previous = first;
  while (at < text.size()) {
    auto [cp, n] = decode(text, at);
    if (utf8proc_grapheme_break_stateful(previous, cp, &state)) break;
    previous = cp;
    at += n;
  }
  return at;
}

std::size_t previous_grapheme(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  if (offset == 0) return 0;
  // Clusters are found walking forward from a point that surely starts one: the line's
  // start, or a bounded distance back (a cluster longer than that is cut, which only a
  // crafted text has).
  std::size_t from = offset > 256 ? offset - 256 : 0;
  auto newline = text.rfind('\n', offset - 1);
  if (newline != std::string_view::npos && newline + 1 > from && newline + 1 < offset) {
    from = newline + 1;
  }
  while (from > 0 && is_continuation(text[from])) --from;
  std::size_t last = from;
  for (std::size_t at = from; at < offset;) {
    last = at;
    at = next_grapheme(text, at);
  }
  return last;
}

std::size_t next_word_end(std::string_view text, std::size_t offset) {
  std::size_t at = std::min(offset, text.size());
  while (at < text.size() && kind_at(text, at) == Kind::Space) at = next_grapheme(text, at);
  if (at < text.size() && kind_at(text, at) == Kind::LineBreak && at == offset) {
    return next_grapheme(text, at);
  }
  if (at >= text.size() || kind_at(text, at) == Kind::LineBreak) return at;
  Kind run = kind_at(text, at);
  while (at < text.size() && kind_at(text, at) == run) at = next_grapheme(text, at);
  return at;
}

std::size_t previous_word_start(std::string_view text, std::size_t offset) {
  std::size_t at = std::min(offset, text.size());
  while (at > 0 && kind_before(text, at) == Kind::Space) at = previous_grapheme(text, at);
  if (at > 0 && kind_before(text, at) == Kind::LineBreak && at == offset) {
    return previous_grapheme(text, at);
  }
  if (at == 0 || kind_before(text, at) == Kind::LineBreak) return at;
  Kind run = kind_before(text, at);
  while (at > 0 && kind_before(text, at) == run) at = previous_grapheme(text, at);
  return at;
}

std::pair<std::size_t, std::size_t> word_at(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  // At the end of a word, the word before the caret is meant.
  Kind run;
  if (offset < text.size() && kind_at(text, offset) != Kind::LineBreak) {
    run = kind_at(text, offset);
    if (run == Kind::Space && offset > 0 && kind_before(text, offset) == Kind::Word) {
      run = Kind::Word;
    }
  } else if (offset > 0 && kind_before(text, offset) != Kind::LineBreak) {
    run = kind_before(text, offset);
  } else {
    return {offset, offset};
  }
  std::size_t start = offset;
  while (start > 0 && kind_before(text, start) == run) start = previous_grapheme(text, start);
  std::size_t end = offset;
  while (end < text.size() && kind_at(text, end) == run) end = next_grapheme(text, end);
  return {start, end};
}

std::pair<std::size_t, std::size_t> line_at(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  auto before = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  auto after = text.find('\n', offset);
  std::size_t end = after == std::string_view::npos ? text.size() : after;
  if (end > start && text[end - 1] == '\r') --end;
  return {start, end};
}

std::size_t count_chars(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

std::size_t offset_of_char(std::string_view text, std::size_t chars) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < chars && at < text.size(); ++i) at += decode(text, at).second;
  return std::min(at, text.size());
}

}  // namespace widgets
