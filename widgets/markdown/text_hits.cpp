#include "widgets/markdown/text_hits.h"

#include <cmath>

namespace widgets {

float TextHits::line_left(const toolkit::TextLine& line) const {
  return bounds.origin.x + (bounds.size.width - line.shaped.width) * align;
}

std::optional<std::size_t> TextHits::index_at(toolkit::Point point) const {
  float y = point.y - bounds.origin.y;
  if (y < 0 || layout.line_height <= 0) return std::nullopt;
  auto row = static_cast<std::size_t>(std::floor(y / layout.line_height));
  if (row >= layout.lines.size()) return std::nullopt;
  const toolkit::TextLine& line = layout.lines[row];
  float x = point.x - line_left(line);
  if (x < 0) return std::nullopt;
  if (x >= line.shaped.width) return std::nullopt;
  return line.start + line.shaped.index_for_x(x);
}

std::size_t TextHits::nearest_index(toolkit::Point point) const {
  if (layout.lines.empty() || layout.line_height <= 0) return 0;
  float y = point.y - bounds.origin.y;
  if (y < 0) return layout.lines.front().start;
  auto row = static_cast<std::size_t>(std::floor(y / layout.line_height));
  if (row >= layout.lines.size()) return layout.lines.back().end;
  const toolkit::TextLine& line = layout.lines[row];
  float x = point.x - line_left(line);
  if (x <= 0) return line.start;
  if (x >= line.shaped.width) return line.end;
  return line.start + line.shaped.index_for_x(x);
}

void MeasuredElement::prepaint(toolkit::FrameContext& cx, toolkit::Point parent_origin) {
  const toolkit::NodeLayout& node = cx.layout().layout(node_);
  child_.prepaint(cx, parent_origin);
  report_(cx, {{parent_origin.x + node.origin.x, parent_origin.y + node.origin.y}, node.size});
}

void HitText::prepaint(toolkit::FrameContext& cx, toolkit::Point parent_origin) {
  text_.prepaint(cx, parent_origin);
  hits_->bounds = text_.bounds();
  hits_->layout = text_.text_layout();
}

}  // namespace widgets
