#include "widgets/syntax/highlight_cache.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "widgets/syntax/syntax_document.h"

namespace widgets::syntax {

namespace {

// Enough for the code blocks and diff lines of a few screens; past either bound the
// cache starts again, as the texts asked for have moved on.
constexpr std::size_t MAX_ENTRIES = 4096;
constexpr std::size_t MAX_BYTES = 8u << 20;

// Hashes a lookup's string_view as it is: a hit, which is every frame's lookup of a code
// block or diff line already drawn, copies no text.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using SpansByText =
    std::unordered_map<std::string, std::shared_ptr<const std::vector<HighlightSpan>>, TextHash,
                       std::equal_to<>>;

struct Cache {
  std::array<SpansByText, static_cast<std::size_t>(Language::Markdown) + 1> by_language;
  std::size_t entries = 0;
  std::size_t bytes = 0;
};

}  // namespace

std::shared_ptr<const std::vector<HighlightSpan>> cached_highlights(Language language,
                                                                    std::string_view text) {
  thread_local Cache cache;
  auto index = static_cast<std::size_t>(language);
  auto spans_of = [&] {
    return std::make_shared<const std::vector<HighlightSpan>>(highlight_text(language, text));
  };
  if (index >= cache.by_language.size()) return spans_of();
  SpansByText& spans_by_text = cache.by_language[index];
  if (auto it = spans_by_text.find(text); it != spans_by_text.end()) return it->second;
  auto spans = spans_of();
  if (cache.entries >= MAX_ENTRIES || cache.bytes + text.size() > MAX_BYTES) {
    for (SpansByText& map : cache.by_language) map.clear();
    cache.entries = 0;
    cache.bytes = 0;
  }
  if (text.size() <= MAX_BYTES) {
    cache.bytes += text.size();
    ++cache.entries;
    spans_by_text.emplace(std::string(text), spans);
  }
  return spans;
}

std::vector<HighlightSpan> spans_between(const std::vector<HighlightSpan>& spans,
                                         std::uint32_t start, std::uint32_t end) {
  std::vector<HighlightSpan> out;
  auto it = std::ranges::upper_bound(spans, start, {}, &HighlightSpan::end);
  for (; it != spans.end() && it->start < end; ++it) {
    std::uint32_t from = std::max(it->start, start);
    std::uint32_t to = std::min(it->end, end);
    if (from < to) out.push_back({from - start, to - start, it->kind});
  }
  return out;
}

}  // namespace widgets::syntax
