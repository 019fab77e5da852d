#include "widgets/syntax/highlight_cache.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "widgets/syntax/syntax_document.h"

namespace widgets::syntax {

namespace {

// Enough for the code blocks and diff lines of a few screens; past either bound the
// cache starts again, as the texts asked for have moved on.
constexpr std::size_t MAX_ENTRIES = 4096;
constexpr std::size_t MAX_BYTES = 8u << 20;

struct Cache {
  std::unordered_map<std::string, std::shared_ptr<const std::vector<HighlightSpan>>> spans;
  std::size_t bytes = 0;
};

}  // namespace

std::shared_ptr<const std::vector<HighlightSpan>> cached_highlights(Language language,
                                                                    std::string_view text) {
  thread_local Cache cache;
  std::string key;
  key.reserve(text.size() + 1);
  key.push_back(static_cast<char>(language));
  key.append(text);
  if (auto it = cache.spans.find(key); it != cache.spans.end()) return it->second;
  auto spans = std::make_shared<const std::vector<HighlightSpan>>(highlight_text(language, text));
  if (cache.spans.size() >= MAX_ENTRIES || cache.bytes + key.size() > MAX_BYTES) {
    cache.spans.clear();
    cache.bytes = 0;
  }
  if (key.size() <= MAX_BYTES) {
    cache.bytes += key.size();
    cache.spans.emplace(std::move(key), spans);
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
