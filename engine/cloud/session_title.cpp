#include "engine/cloud/session_title.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "kernel/text.h"
#include "runtime/unicode_lower.h"

namespace kestrov_ide_engine::cloud {
namespace {

using kestrov_kernel::count_chars;
using kestrov_kernel::decode_utf8;
using kestrov_kernel::first_chars;
using kestrov_kernel::for_each_line;
using kestrov_kernel::is_unicode_whitespace;
using kestrov_kernel::trim_unicode;
using kestrov_runtime::unicode_lower;

constexpr std::size_t LONGEST_TITLE = 72;
constexpr std::size_t CUT_CHARS = 71;
constexpr std::size_t EARLIEST_CUT = 16;

template <class Pred>
std::string_view trim_where(std::string_view text, Pred remove) {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool kept = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    if (remove(decode_utf8(text, pos))) continue;
    if (!kept) begin = start;
    kept = true;
    end = pos;
  }
  return kept ? text.substr(begin, end - begin) : std::string_view{};
}

// Drops the ASCII `marks` at the end, then white space at both ends.
std::string_view trim_end_marks(std::string_view text, std::string_view marks) {
  while (!text.empty() && marks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return trim_unicode(text);
}

// White space and the quotes a model puts around a title.
bool is_title_quote(char32_t c) {
  switch (c) {
    case U'"':
    case U'\'':
    case U'*':
    case U'`':
    case U'«':
    case U'»':
    case U'“':
    case U'”':
      return true;
    default:
      return is_unicode_whitespace(c);
  }
}

// The quotes, and the marks of a heading or a list item.
bool is_title_decoration(char32_t c) {
  switch (c) {
    case U'#':
    case U'-':
    case U'‘':
    case U'’':
    case U'•':
      return true;
    default:
      return is_title_quote(c);
  }
}

std::string single_spaced(std::string_view text) {
  std::string out;
  bool gap = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    if (is_unicode_whitespace(decode_utf8(text, pos))) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out.append(text.substr(start, pos - start));
  }
  return out;
}

std::string_view first_filled_line(std::string_view answer) {
  std::string_view found;
  for_each_line(answer, [&found](std::string_view line) {
    if (found.empty()) found = trim_unicode(line);
  });
  return found;
}

// Drops a leading label such as "Title:" (matched without regard to case) with the white
// space and quotes after it.
std::string_view without_label(std::string_view line) {
  static constexpr std::array<std::string_view, 5> LABELS = {
      "title:", "tiêu đề:", "subject:", "session title:", "tên phiên:"};
  std::string lower = unicode_lower(line);
  for (std::string_view label : LABELS) {
    if (!std::string_view(lower).starts_with(label)) continue;
    std::string_view rest = line.substr(first_chars(line, count_chars(label)).size());
    return trim_title_quotes(trim_unicode(rest));
  }
  return line;
}

bool is_placeholder(std::string_view title) {
  static constexpr std::array<std::string_view, 12> PLACEHOLDERS = {"n/a",
                                                                    "chat",
                                                                    "null",
                                                                    "none",
                                                                    "agent",
                                                                    "session",
                                                                    "new chat",
                                                                    "untitled",
                                                                    "new session",
                                                                    "phiên mới",
                                                                    "untitled session",
                                                                    "cuộc trò chuyện mới"};
  std::string lower = unicode_lower(title);
  for (std::string_view placeholder : PLACEHOLDERS)
    if (lower == placeholder) return true;
  return false;
}

std::optional<std::string> shortened(std::string_view title) {
  std::string_view kept = first_chars(title, CUT_CHARS);
  std::size_t space = kept.rfind(' ');
  if (space != std::string_view::npos && space >= EARLIEST_CUT) kept = kept.substr(0, space);
  kept = trim_end_marks(kept, ",.-:;");
  if (count_chars(kept) < 2) return std::nullopt;
  return fmt::format("{}…", kept);
}

}  // namespace

std::string_view trim_title_decoration(std::string_view text) {
  return trim_where(text, is_title_decoration);
}

std::string_view trim_title_quotes(std::string_view text) {
  return trim_where(text, is_title_quote);
}

std::optional<std::string> clean_generated_title(std::string_view answer) {
  std::string_view line = first_filled_line(answer);
  if (line.empty()) return std::nullopt;
  std::string spaced = single_spaced(without_label(trim_title_decoration(line)));
  std::string_view title = trim_end_marks(spaced, "!.:;?");
  if (count_chars(title) < 2 || is_placeholder(title)) return std::nullopt;
  if (count_chars(title) <= LONGEST_TITLE) return std::string(title);
  return shortened(title);
}

}  // namespace kestrov_ide_engine::cloud
