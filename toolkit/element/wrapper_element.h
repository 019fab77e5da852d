#pragma once

#include "toolkit/element/element.h"

namespace toolkit {

// An element that stands for the one it makes when the frame lays it out (an animated
// element, another view): that one is laid out, prepainted and painted in its place.
class WrapperElement : public Element {
 public:
  LayoutNodeId request_layout(FrameContext& cx) final {
    inner_ = build(cx).get();
    return inner_ ? inner_->request_layout(cx) : request_empty_layout(cx);
  }
  void prepaint(FrameContext& cx, Point parent_origin) final {
    if (inner_) inner_->prepaint(cx, parent_origin);
  }
  void paint(FrameContext& cx) final {
    if (inner_) inner_->paint(cx);
  }

 protected:
  // Makes the element drawn this frame; empty draws nothing.
  virtual AnyElement build(FrameContext& cx) = 0;

 private:
  Element* inner_ = nullptr;
};

}  // namespace toolkit
