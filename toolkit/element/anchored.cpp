#include "toolkit/element/anchored.h"

#include <algorithm>

#include "toolkit/app/app.h"

namespace toolkit {

Anchored& anchored() {
  return frame_arena().make<Anchored>();
}

LayoutNodeId Anchored::request_layout(FrameContext& cx) {
  LayoutStyle placeholder;
  placeholder.position = Position::Absolute;
  node_ = cx.layout().add(placeholder);
  if (!child_) return node_;
  // The child's box is laid out on its own, as if its owner filled the window: a popup
  // on a narrow button takes its own width instead of wrapping inside the button.
  LayoutNodeId child = child_->request_layout(cx);
  LayoutStyle box;
  box.position = Position::Absolute;
  box_ = cx.layout().add(box, std::span(&child, 1));
  LayoutStyle room;
  Size window = cx.window().size();
  room.size = {px(window.width), px(window.height)};
  room_ = cx.layout().add(room, std::span(&box_, 1));
  return node_;
}

namespace {

// The start of a box of `length` that goes at `after` (or, placed from its far edge, at
// `before`), moved to the other of the two when it would leave [0, limit) and fits
// there, then moved inside.
float place(float after, float before, float length, bool from_far_edge, float limit) {
  float start = from_far_edge ? before : after;
  if (!from_far_edge && start + length > limit && before >= 0) start = before;
  if (from_far_edge && start < 0 && after + length <= limit) start = after;
  return std::clamp(start, 0.0f, std::max(0.0f, limit - length));
}

}  // namespace

void Anchored::prepaint(FrameContext& cx, Point parent_origin) {
  if (!child_) return;
  const NodeLayout& layout = cx.layout().layout(node_);
  Point at = position_.value_or(
      Point{parent_origin.x + layout.origin.x, parent_origin.y + layout.origin.y});
  Size window = cx.window().size();
  cx.layout().compute(room_, window, cx.rem_size());
  Size size = cx.layout().layout(box_).size;
  bool right = anchor_ == Corner::TopRight || anchor_ == Corner::BottomRight;
  bool bottom = anchor_ == Corner::BottomLeft || anchor_ == Corner::BottomRight;
  Point origin;
  if (around_) {
    const Bounds& owner = *around_;
    float left = owner.origin.x;
    float top = owner.origin.y;
    origin = {place(left, left + owner.size.width - size.width, size.width, right, window.width),
              place(top + owner.size.height + gap_.y, top - gap_.y - size.height, size.height,
                    bottom, window.height)};
  } else {
    origin = {
        place(at.x + gap_.x, at.x - gap_.x - size.width, size.width, right, window.width),
        place(at.y + gap_.y, at.y - gap_.y - size.height, size.height, bottom, window.height)};
  }
  std::optional<Bounds> takes_pointer;
  if (takes_pointer_) takes_pointer = Bounds{origin, size};
  cx.defer(child_, origin, takes_pointer);
}

}  // namespace toolkit
