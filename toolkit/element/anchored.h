#pragma once

#include <optional>

#include "toolkit/element/element.h"

namespace toolkit {

enum class Corner : std::uint8_t { TopLeft, TopRight, BottomLeft, BottomRight };

// Draws its child above everything else in the window (menus, popovers, tooltips):
// the child is laid out at its own size, placed with its `anchor` corner at `position`
// (by default where the layout put this element), flipped to the other side of that
// point when it would leave the window, then moved to stay inside it. It takes the
// pointer before anything painted in place.
class Anchored : public Element {
 public:
  Anchored& child(AnyElement child) {
    child_ = child.get();
    return *this;
  }
  // In window coordinates.
  Anchored& position(Point position) {
    position_ = position;
    return *this;
  }
  Anchored& anchor(Corner corner) {
    anchor_ = corner;
    return *this;
  }

  LayoutNodeId request_layout(FrameContext& cx) override;
  void prepaint(FrameContext& cx, Point parent_origin) override;
  void paint(FrameContext&) override {}

 private:
  Element* child_ = nullptr;
  std::optional<Point> position_;
  Corner anchor_ = Corner::TopLeft;
  LayoutNodeId node_ = 0;
};

Anchored& anchored();

}  // namespace toolkit
