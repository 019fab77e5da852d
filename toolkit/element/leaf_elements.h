#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>

#include "toolkit/element/box_element.h"

namespace toolkit {

// A box without children that paints its content into the box: icons, images and
// canvases. Its size comes from its style.
template <class Derived>
class LeafElement : public StyledElement<Derived> {
 public:
  LayoutNodeId request_layout(FrameContext& cx) override {
    this->begin_layout(cx);
    this->end_layout(cx);
    this->node_ = cx.layout().add(this->style_.layout);
    return this->node_;
  }
  void prepaint(FrameContext& cx, Point parent_origin) override {
    this->begin_prepaint(cx, parent_origin);
    if (this->is_displayed()) prepaint_content(cx);
    this->end_prepaint(cx);
  }
  void paint(FrameContext& cx) override {
    if (!this->begin_paint(cx)) return;
    paint_content(cx);
    this->end_paint(cx);
  }

 protected:
  virtual void prepaint_content(FrameContext&) {}
  virtual void paint_content(FrameContext& cx) = 0;
};

// An SVG asset drawn in the text colour in force (an icon), optionally transformed.
class Svg : public LeafElement<Svg> {
 public:
  explicit Svg(std::string_view path) : path_(path) {}
  Svg& transform(Transform transform) {
    transform_ = transform;
    return *this;
  }

 private:
  void paint_content(FrameContext& cx) override;
  std::string_view path_;
  Transform transform_;
};

// A picture from an asset path or a file, fitted into the box.
class Img : public LeafElement<Img> {
 public:
  Img(std::string_view source, bool asset) : source_(source), asset_(asset) {}
  Img& object_fit(ObjectFit fit) {
    fit_ = fit;
    return *this;
  }

 private:
  void paint_content(FrameContext& cx) override;
  std::string_view source_;
  bool asset_;
  ObjectFit fit_ = ObjectFit::Contain;
};

// A box painted by the caller: `prepaint(bounds, window, app)` runs once its bounds are
// known and returns what `paint(bounds, state, cx)` paints from.
template <class State>
class Canvas : public LeafElement<Canvas<State>> {
 public:
  using Prepaint = std::function<State(Bounds, Window&, App&)>;
  using Paint = std::function<void(Bounds, State&, FrameContext&)>;
  Canvas(Prepaint prepaint, Paint paint)
      : prepaint_(std::move(prepaint)), paint_(std::move(paint)) {}

 private:
  void prepaint_content(FrameContext& cx) override {
    state_.emplace(prepaint_(this->bounds_, cx.window(), cx.app()));
  }
  void paint_content(FrameContext& cx) override {
    if (state_) paint_(this->bounds_, *state_, cx);
  }
  Prepaint prepaint_;
  Paint paint_;
  std::optional<State> state_;
};

// An icon from the SVG asset at `path` ("icons/close.svg").
Svg& svg(std::string_view path);
// A picture from the asset at `path`.
Img& img(std::string_view path);
// A picture from a file.
Img& img_file(std::string_view path);

template <class PrepaintFn, class PaintFn>
auto& canvas(PrepaintFn prepaint, PaintFn paint) {
  using State = std::invoke_result_t<PrepaintFn&, Bounds, Window&, App&>;
  return frame_arena().make<Canvas<State>>(std::move(prepaint), std::move(paint));
}

}  // namespace toolkit
