#include "app/workspace/builders/wildcard_match.h"

#include <cstddef>
#include <vector>

#include "kernel/text.h"

namespace kestrov_ide::workspace::builders {
namespace {

std::vector<char32_t> chars_of(std::string_view text) {
  std::vector<char32_t> chars;
  for (std::size_t pos = 0; pos < text.size();)
    chars.push_back(kestrov_kernel::decode_utf8(text, pos));
  return chars;
}

}  // namespace

// Walks both with one remembered star: on a mismatch the last star takes one character
// more. That never backtracks further, so the time stays proportional to the product of
// the lengths at worst, even for patterns full of stars.
bool wildcard_match(std::string_view pattern_text, std::string_view text_text) {
  const std::vector<char32_t> pattern = chars_of(pattern_text);
  const std::vector<char32_t> text = chars_of(text_text);
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = pattern.size();  // none yet
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (star != pattern.size()) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace kestrov_ide::workspace::builders
