#pragma once

#include <memory_resource>
#include <ranges>
#include <string_view>

#include "toolkit/element/box_element.h"
#include "toolkit/element/scroll_handle.h"

namespace toolkit {

// A flex box with children: the element most of a window is made of.
//
//   div().flex().flex_col().gap(px(8))
//       .child(div().id("title").text_size(px(15)).font_weight(600).child("Settings"))
//       .child(div().truncate().child(path))
class Div : public StyledElement<Div> {
 public:
  explicit Div(std::pmr::memory_resource* resource) : children_(resource), child_nodes_(resource) {}

  Div& child(AnyElement element) {
    if (element) children_.push_back(element.get());
    return *this;
  }
  // A text child; the text is copied into the frame.
  Div& child(std::string_view text);
  Div& child(const char* text) { return child(std::string_view(text)); }
  template <std::ranges::input_range R>
  Div& children(R&& elements) {
    for (auto&& element : elements) child(element);
    return *this;
  }

  // Scrolls with `handle` (an overflow_scroll box); one with an id and no handle keeps
  // its position under its id.
  Div& track_scroll(const ScrollHandle& handle);

  LayoutNodeId request_layout(FrameContext& cx) override;
  void prepaint(FrameContext& cx, Point parent_origin) override;
  void paint(FrameContext& cx) override;

 private:
  std::shared_ptr<ScrollState> scroll_state(FrameContext& cx);

  std::pmr::vector<Element*> children_;
  std::pmr::vector<LayoutNodeId> child_nodes_;
  std::shared_ptr<ScrollState> scroll_;
  Element* tooltip_ = nullptr;
};

// A new box in the frame being built.
Div& div();

}  // namespace toolkit
