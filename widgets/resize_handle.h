#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/element/element_id.h"
#include "toolkit/element/wrapper_element.h"
#include "toolkit/forward.h"

// The edge of a resizable pane. Dragging it reports the size the pane would have with
// its edge under the pointer; the caller clamps the size, keeps it and draws the pane
// at it. The handle lies over the pane's edge (the pane must be `relative()`), shows
// the resize cursor, and lights a line while the pointer is on it.
//
//   div().relative().w(px(side_width)).child(sidebar)
//       .child(ResizeHandle::create("side-resize", PaneEdge::Right, side_width)
//                  .on_resize([this](float width, Window&, App&) { set_side_width(width); }))
namespace widgets {

// Which edge of its pane the handle is on. A pane on the left side of a window is
// resized by its right edge: dragging right makes it wider; one on the right side by
// its left edge: dragging left makes it wider.
enum class PaneEdge : std::uint8_t { Left, Right, Top, Bottom };

using ResizeHandler = std::function<void(float size, toolkit::Window&, toolkit::App&)>;

class ResizeHandle : public toolkit::WrapperElement {
 public:
  // A new handle in the frame being built, for a pane now `size` pixels wide (or high).
  static ResizeHandle& create(toolkit::ElementId id, PaneEdge edge, float size);
  ResizeHandle(toolkit::ElementId id, PaneEdge edge, float size)
      : id_(std::move(id)), edge_(edge), size_(size) {}

  // Called on every move of a drag with the size (not clamped), and once more on release.
  ResizeHandle& on_resize(ResizeHandler handler) {
    on_resize_ = std::move(handler);
    return *this;
  }

  // How far the handle reaches across the edge, half inside the pane and half outside.
  static constexpr float THICKNESS = 6;

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ElementId id_;
  PaneEdge edge_;
  float size_;
  ResizeHandler on_resize_;
};

}  // namespace widgets
