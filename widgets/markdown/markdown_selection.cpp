#include "widgets/markdown/markdown_selection.h"

#include <algorithm>

namespace widgets {

std::size_t MarkdownSelection::add_block(std::shared_ptr<DrawnBlock> block, bool drawn) {
  if (drawn) block->texts.clear();
  blocks_.push_back(std::move(block));
  drawn_.push_back(drawn);
  return blocks_.size() - 1;
}

std::pair<std::shared_ptr<TextHits>, std::optional<ByteRange>> MarkdownSelection::add_text(
    std::size_t block, std::string text, char joiner) {
  auto& texts = blocks_[block]->texts;
  auto hits = std::make_shared<TextHits>();
  std::optional<ByteRange> range = selected_bytes({block, texts.size(), 0}, text.size());
  texts.push_back({hits, std::move(text), joiner});
  return {hits, range};
}

std::optional<ByteRange> MarkdownSelection::selected_bytes(const TextPoint& at,
                                                           std::size_t size) const {
  auto sel = ordered();
  if (!sel) return std::nullopt;
  TextPoint first{at.block, at.text, 0};
  TextPoint last{at.block, at.text, size};
  if (last < sel->first || sel->second < first) return std::nullopt;
  std::size_t from = sel->first.block == at.block && sel->first.text == at.text
                         ? std::min(sel->first.byte, size)
                         : 0;
  std::size_t to = sel->second.block == at.block && sel->second.text == at.text
                       ? std::min(sel->second.byte, size)
                       : size;
  if (from >= to) return std::nullopt;
  return ByteRange{from, to};
}

std::optional<TextPoint> MarkdownSelection::point_at(toolkit::Point point) const {
  // The text under the point, else the last drawn one that starts above it.
  std::optional<TextPoint> best;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (!drawn_[b]) continue;
    const auto& texts = blocks_[b]->texts;
    for (std::size_t t = 0; t < texts.size(); ++t) {
      const toolkit::Bounds& r = texts[t].hits->bounds;
      if (r.origin.y > point.y) continue;
      if (point.y < r.origin.y + r.size.height && point.x >= r.origin.x &&
          point.x < r.origin.x + r.size.width)
        return TextPoint{b, t, texts[t].hits->nearest_index(point)};
      best = TextPoint{b, t, texts[t].hits->nearest_index(point)};
    }
  }
  return best;
}

std::optional<std::pair<TextPoint, TextPoint>> MarkdownSelection::ordered() const {
  if (!anchor_ || !focus_ || *anchor_ == *focus_) return std::nullopt;
  return std::minmax(*anchor_, *focus_);
}

void MarkdownSelection::press(toolkit::Point point) {
  anchor_ = focus_ = point_at(point);
  dragging_ = anchor_.has_value();
}

void MarkdownSelection::drag(toolkit::Point point) {
  if (!dragging_) return;
  if (auto at = point_at(point)) focus_ = at;
}

std::string MarkdownSelection::selected_text() const {
  auto sel = ordered();
  if (!sel) return {};
  std::string out;
  bool first = true;
  char joiner = '\n';
  for (std::size_t b = sel->first.block; b <= sel->second.block && b < blocks_.size(); ++b) {
    const auto& texts = blocks_[b]->texts;
    for (std::size_t t = 0; t < texts.size(); ++t) {
      auto range = selected_bytes({b, t, 0}, texts[t].text.size());
      if (!range) continue;
      if (!first) out += joiner;
      out.append(texts[t].text, range->first, range->second - range->first);
      first = false;
      joiner = texts[t].joiner;
    }
    joiner = '\n';
  }
  return out;
}

}  // namespace widgets
