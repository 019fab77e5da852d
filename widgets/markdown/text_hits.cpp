#include "widgets/markdown/text_hits.h"

#include <cmath>

namespace widgets {

std::optional<std::size_t> TextHits::index_at(toolkit::Point point) const {
  float x = point.x - bounds.origin.x;
  float y = point.y - bounds.origin.y;
  if (x < 0 || y < 0 || layout.line_height <= 0) return std::nullopt;
  auto row = static_cast<std::size_t>(std::floor(y / layout.line_height));
  if (row >= layout.lines.size()) return std::nullopt;
  const toolkit::TextLine& line = layout.lines[row];
  if (x >= line.shaped.width) return std::nullopt;
  return line.start + line.shaped.index_for_x(x);
}

void HitText::prepaint(toolkit::FrameContext& cx, toolkit::Point parent_origin) {
  text_.prepaint(cx, parent_origin);
  hits_->bounds = text_.bounds();
  hits_->layout = text_.text_layout();
}

}  // namespace widgets
