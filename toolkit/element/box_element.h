#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "toolkit/element/element.h"
#include "toolkit/element/styled.h"

namespace toolkit {

using LayoutHook = std::function<void(Bounds, Window&, App&)>;

// What every styled element shares: its style, optional id, layout box and bounds, and
// the painting of its box (shadows, background, borders, opacity, clipping).
class BoxElement : public Element {
 public:
  const Style& style() const { return style_; }
  Bounds bounds() const { return bounds_; }

 protected:
  // Open the element's id and text style for its children; then close them.
  void begin_layout(FrameContext& cx);
  void end_layout(FrameContext& cx);
  // Places the element and runs its after-layout hook; then closes its record.
  void begin_prepaint(FrameContext& cx, Point parent_origin);
  void end_prepaint(FrameContext& cx);
  // Paints the box; false when the element paints nothing (hidden or invisible).
  // Pushes an opacity layer and, with `clip_content` and overflow hidden, a clip.
  bool begin_paint(FrameContext& cx);
  void end_paint(FrameContext& cx);
  bool is_displayed() const { return style_.layout.display != Display::None; }

  Style style_;
  std::optional<ElementId> id_;
  std::string_view path_;
  LayoutHook on_layout_;
  LayoutNodeId node_ = 0;
  Bounds bounds_;
  const ResolvedTextStyle* text_style_ = nullptr;

 private:
  bool pushed_opacity_ = false;
  bool pushed_clip_ = false;
};

// The builder calls of a styled element.
template <class Derived>
class StyledElement : public BoxElement, public Styled<Derived> {
 public:
  template <class F>
  Derived& edit_style(F&& f) {
    f(style_);
    return static_cast<Derived&>(*this);
  }
  // Names the element: its bounds and state are found under this id.
  Derived& id(ElementId id) {
    id_ = std::move(id);
    return static_cast<Derived&>(*this);
  }
  // `hook(bounds, window, app)` runs once the element's place in the window is known.
  Derived& on_layout(LayoutHook hook) {
    on_layout_ = std::move(hook);
    return static_cast<Derived&>(*this);
  }
};

}  // namespace toolkit
