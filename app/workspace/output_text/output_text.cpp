#include "app/workspace/output_text/output_text.h"

#include <algorithm>

#include "kernel/text.h"

namespace kestrov_ide::workspace::output_text {

namespace {

// Longer lines keep this many characters and an ellipsis: a row never lays out megabytes.
constexpr std::size_t LINE_LIMIT = 2000;
// The tail cleans this many raw lines more than it returns, so that lines that clean to
// nothing at the end do not shorten what is shown.
constexpr std::size_t TAIL_SPARE_LINES = 5;
constexpr std::string_view ELLIPSIS = "\u2026";

constexpr char32_t LINE_FEED = U'\n';
constexpr char32_t CARRIAGE_RETURN = U'\r';
constexpr char32_t BACKSPACE = U'\b';
constexpr char32_t TAB = U'\t';
constexpr char32_t BELL = 0x07;
constexpr char32_t ESCAPE = 0x1B;
constexpr char32_t CONTROL_SEQUENCE_INTRODUCER = 0x9B;
constexpr char32_t STRING_TERMINATOR = 0x9C;

bool is_dropped_control(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

// Escape followed by one of these takes one more character (character-set and line-size
// choices).
bool takes_one_more(char32_t c) {
  return c == U' ' || c == U'#' || c == U'%' || c == U'(' || c == U')' || c == U'*' || c == U'+' ||
         c == U'-' || c == U'.' || c == U'/';
}

// Escape followed by one of these opens a string (window titles, device controls) that runs
// to its terminator.
bool opens_string(char32_t c) {
  return c == U'P' || c == U'X' || c == U']' || c == U'^' || c == U'_';
}

// Reads a text code point by code point; invalid UTF-8 reads as U+FFFD.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool done() const { return pos_ >= text_.size(); }
  char32_t peek() const {
    std::size_t pos = pos_;
    return kestrov_kernel::decode_utf8(text_, pos);
  }
  char32_t next() { return kestrov_kernel::decode_utf8(text_, pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Plays the output on a one-line terminal: carriage returns and backspaces move the cursor,
// what follows overwrites; each finished line goes to the result.
class Cleaner {
 public:
  std::string run(std::string_view text) {
    Reader reader(text);
    while (!reader.done()) {
      const char32_t c = reader.next();
      if (c == ESCAPE) {
        escape(reader);
      } else if (c == CONTROL_SEQUENCE_INTRODUCER) {
        control_sequence(reader);
      } else {
        plain(c);
      }
    }
    finish_line();
    return std::move(result_);
  }

 private:
  void plain(char32_t c) {
    if (c == LINE_FEED) {
      finish_line();
      result_ += '\n';
    } else if (c == CARRIAGE_RETURN) {
      cursor_ = 0;
    } else if (c == BACKSPACE) {
      cursor_ = std::min(cursor_, line_.size());
      if (cursor_ > 0) --cursor_;
    } else if (c != TAB && is_dropped_control(c)) {
      // Other controls draw nothing.
    } else {
      write(c);
    }
  }

  void write(char32_t c) {
    if (cursor_ < line_.size()) {
      line_[cursor_] = c;
    } else {
      line_.push_back(c);
    }
    ++cursor_;
  }

  void escape(Reader& reader) {
    if (reader.done()) return;
    const char32_t kind = reader.next();
    if (kind == U'[') {
      control_sequence(reader);
    } else if (takes_one_more(kind)) {
      if (!reader.done()) reader.next();
    } else if (opens_string(kind)) {
      string_sequence(reader);
    }
    // Any other character goes with the escape.
  }

  // Parameters and intermediates are skipped and a final character dropped; anything else
  // ends the sequence and counts as output.
  void control_sequence(Reader& reader) {
    while (!reader.done()) {
      const char32_t c = reader.peek();
      if (c >= 0x20 && c <= 0x3F) {
        reader.next();
        continue;
      }
      if (c >= 0x40 && c <= 0x7E) reader.next();
      return;
    }
  }

  // Everything up to a terminator goes; a line feed ends the string but stays.
  void string_sequence(Reader& reader) {
    while (!reader.done()) {
      const char32_t c = reader.peek();
      if (c == LINE_FEED) return;
      reader.next();
      if (c == BELL || c == STRING_TERMINATOR) return;
      if (c == ESCAPE) {
        if (!reader.done() && reader.peek() == U'\\') reader.next();
        return;
      }
    }
  }

  void finish_line() {
    std::size_t end = line_.size();
    while (end > 0 && kestrov_kernel::is_unicode_whitespace(line_[end - 1])) --end;
    const std::size_t kept = std::min(end, LINE_LIMIT);
    for (std::size_t i = 0; i < kept; ++i) kestrov_kernel::append_utf8(result_, line_[i]);
    if (end > LINE_LIMIT) result_ += ELLIPSIS;
    line_.clear();
    cursor_ = 0;
  }

  std::string result_;
  std::u32string line_;
  std::size_t cursor_ = 0;
};

bool is_ascii_whitespace(unsigned char byte) {
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// `text` without the Unicode white space at its end, found from the end so that a long text
// is not read whole.
std::string_view trim_trailing_whitespace(std::string_view text) {
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80) {
      if (!is_ascii_whitespace(last)) break;
      text.remove_suffix(1);
      continue;
    }
    // The start of the last sequence: at most three continuation bytes back.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
      --start;
    std::size_t pos = start;
    const char32_t c = kestrov_kernel::decode_utf8(text, pos);
    if (pos != text.size() || !kestrov_kernel::is_unicode_whitespace(c)) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

bool is_blank(std::string_view text) {
  return trim_trailing_whitespace(text).empty();
}

}  // namespace

std::string clean_output_text(std::string_view text) {
  return Cleaner{}.run(text);
}

std::string head_output_lines(std::string_view text, std::size_t lines) {
  lines = std::max<std::size_t>(lines, 1);
  std::size_t cut = std::string_view::npos;
  for (std::size_t found = 0, from = 0; found < lines; ++found, from = cut + 1) {
    cut = text.find('\n', from);
    if (cut == std::string_view::npos) break;
  }
  if (cut == std::string_view::npos || is_blank(text.substr(cut))) return clean_output_text(text);
  std::string head(trim_trailing_whitespace(clean_output_text(text.substr(0, cut))));
  head += '\n';
  head += ELLIPSIS;
  return head;
}

std::string tail_output_lines(std::string_view text, std::size_t lines) {
  if (lines == 0) return {};
  const std::string_view trimmed = trim_trailing_whitespace(text);
  // The raw tail starts after the (lines + spare)-th line feed from the end.
  std::size_t start = 0;
  std::size_t search_end = trimmed.size();
  for (std::size_t found = 0; found < lines + TAIL_SPARE_LINES && search_end > 0; ++found) {
    const std::size_t feed = trimmed.rfind('\n', search_end - 1);
    if (feed == std::string_view::npos) break;
    if (found + 1 == lines + TAIL_SPARE_LINES) start = feed + 1;
    search_end = feed;
  }
  const std::string cleaned = clean_output_text(trimmed.substr(start));
  const std::string_view shown = trim_trailing_whitespace(cleaned);
  // Keep the last `lines` pieces between line feeds.
  std::size_t from = shown.size();
  for (std::size_t kept = 0; kept < lines; ++kept) {
    const std::size_t feed = from == 0 ? std::string_view::npos : shown.rfind('\n', from - 1);
    if (feed == std::string_view::npos) {
      from = 0;
      break;
    }
    from = feed;
    if (kept + 1 == lines) ++from;
  }
  return std::string(shown.substr(from));
}

}  // namespace kestrov_ide::workspace::output_text
