#include "widgets/palette/palette_filter.h"

#include <algorithm>

#include "kernel/text_fold.h"

namespace widgets {

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// U+0300..U+036F, the combining diacritical marks, are CC 80 to CD AF in UTF-8.
std::size_t combining_mark_length(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return 0;
  auto lead = static_cast<unsigned char>(text[at]);
  auto next = static_cast<unsigned char>(text[at + 1]);
  if (lead == 0xCC && next >= 0x80 && next <= 0xBF) return 2;
  if (lead == 0xCD && next >= 0x80 && next <= 0xAF) return 2;
  return 0;
}

// The query's distinct words, longest first: a long word rules most entries out soonest.
std::vector<std::string_view> words_of(std::string_view folded) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < folded.size()) {
    while (at < folded.size() && is_space(folded[at])) ++at;
    std::size_t start = at;
    while (at < folded.size() && !is_space(folded[at])) ++at;
    if (at > start) words.push_back(folded.substr(start, at - start));
  }
  std::ranges::sort(words, [](std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  auto repeated = std::ranges::unique(words);
  words.erase(repeated.begin(), repeated.end());
  return words;
}

}  // namespace

std::string fold_for_search(std::string_view text) {
  std::string folded = kestrov_kernel::fold_vietnamese_diacritics(text);
  // Most texts hold no combining mark: keep the folded text as it is then.
  std::size_t first = 0;
  while (first < folded.size() && combining_mark_length(folded, first) == 0) ++first;
  if (first == folded.size()) return folded;
  std::string out = folded.substr(0, first);
  for (std::size_t at = first; at < folded.size();) {
    if (std::size_t mark = combining_mark_length(folded, at)) {
      at += mark;
      continue;
    }
    out.push_back(folded[at++]);
  }
  return out;
}

PaletteFilter::PaletteFilter(const std::vector<std::string>& texts) {
  folded_.reserve(texts.size());
  for (const std::string& text : texts) folded_.push_back(fold_for_search(text));
}

std::vector<std::size_t> PaletteFilter::matches(std::string_view query) const {
  const std::string folded_query = fold_for_search(query);
  const std::vector<std::string_view> words = words_of(folded_query);
  std::vector<std::size_t> found;
  found.reserve(folded_.size());
  for (std::size_t i = 0; i < folded_.size(); ++i) {
    const std::string& text = folded_[i];
    bool all = std::ranges::all_of(words, [&](std::string_view word) {
      return word.size() <= text.size() && text.find(word) != std::string::npos;
    });
    if (all) found.push_back(i);
  }
  return found;
}

}  // namespace widgets
