#pragma once

#include "toolkit/element/wrapper_element.h"
#include "toolkit/window/window.h"

namespace toolkit {

// Another view drawn inside the one rendering: the view renders when the frame lays
// it out, and the window records it, so the view's notify() asks for a new frame just
// as the root view's does.
class ViewElement : public WrapperElement {
 public:
  explicit ViewElement(AnyView view) : view_(std::move(view)) {}

 private:
  AnyElement build(FrameContext& cx) override;
  AnyView view_;
};

// An entity that renders, as an element of the frame being built:
//   div().child(view_element(terminal))
ViewElement& view_element(const AnyView& view);

}  // namespace toolkit
