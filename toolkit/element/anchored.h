#pragma once

#include <optional>

#include "toolkit/element/element.h"

namespace toolkit {

enum class Corner : std::uint8_t { TopLeft, TopRight, BottomLeft, BottomRight };

// Draws its child above everything else in the window (menus, popovers, tooltips):
// the child is laid out at its own size in the window's room (not its owner's), placed
// with its `anchor` corner at `position` (by default where the layout put this
// element), flipped to the other side of that point when it would leave the window,
// then moved to stay inside it. Its box takes the pointer from everything beneath it,
// so a press on an open menu never reaches what lies under the menu.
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
  // Keeps the box this far from `position` along each axis, on whichever side of it the
  // box lands (a tooltip below the pointer, or above it near the bottom of the window).
  Anchored& gap(Point gap) {
    gap_ = gap;
    return *this;
  }
  // Hangs the child off `owner` (window coordinates, a menu's trigger) instead of a
  // point: a top anchor below it, a bottom anchor above it, `gap`'s y away; a left
  // anchor along its left edge, a right one along its right edge. Where the child does
  // not fit, it goes to the owner's other side, so it never covers it.
  Anchored& around(Bounds owner) {
    around_ = owner;
    return *this;
  }
  // Lets the pointer through to what lies beneath (a tooltip, a dragged value's preview).
  Anchored& pass_pointer_through() {
    takes_pointer_ = false;
    return *this;
  }

  LayoutNodeId request_layout(FrameContext& cx) override;
  void prepaint(FrameContext& cx, Point parent_origin) override;
  void paint(FrameContext&) override {}

 private:
  Element* child_ = nullptr;
  std::optional<Point> position_;
  Corner anchor_ = Corner::TopLeft;
  Point gap_;
  std::optional<Bounds> around_;
  bool takes_pointer_ = true;
  // Where the layout puts this element; the window-sized room the child's box is laid
  // out in, and that box.
  LayoutNodeId node_ = 0;
  LayoutNodeId room_ = 0;
  LayoutNodeId box_ = 0;
};

Anchored& anchored();

}  // namespace toolkit
