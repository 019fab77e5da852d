#include "toolkit/element/anchored.h"

#include <algorithm>

#include "toolkit/app/app.h"

namespace toolkit {

Anchored& anchored() {
  return frame_arena().make<Anchored>();
}

LayoutNodeId Anchored::request_layout(FrameContext& cx) {
  LayoutStyle style;
  style.position = Position::Absolute;
  LayoutNodeId child = 0;
  if (child_) child = child_->request_layout(cx);
  node_ = child_ ? cx.layout().add(style, std::span(&child, 1)) : cx.layout().add(style);
  return node_;
}

namespace {

// The start of a box of `length` whose near (or far) edge is at `at`, flipped to the
// other side when it would leave [0, limit), then moved inside.
float place(float at, float length, bool from_far_edge, float limit) {
  float start = from_far_edge ? at - length : at;
  if (!from_far_edge && start + length > limit && at - length >= 0) start = at - length;
  if (from_far_edge && start < 0 && at + length <= limit) start = at;
  return std::clamp(start, 0.0f, std::max(0.0f, limit - length));
}

}  // namespace

void Anchored::prepaint(FrameContext& cx, Point parent_origin) {
  if (!child_) return;
  const NodeLayout& layout = cx.layout().layout(node_);
  Point at = position_.value_or(
      Point{parent_origin.x + layout.origin.x, parent_origin.y + layout.origin.y});
  Size size = layout.size;
  Size window = cx.window().size();
  bool right = anchor_ == Corner::TopRight || anchor_ == Corner::BottomRight;
  bool bottom = anchor_ == Corner::BottomLeft || anchor_ == Corner::BottomRight;
  Point origin{place(at.x, size.width, right, window.width),
               place(at.y, size.height, bottom, window.height)};
  cx.defer(child_, origin);
}

}  // namespace toolkit
