#include "toolkit/element/div.h"

#include "toolkit/element/text_element.h"

namespace toolkit {

Div& div() {
  FrameArena& arena = frame_arena();
  return arena.make<Div>(arena.resource());
}

Div& Div::child(std::string_view text) {
  return child(toolkit::text(text));
}

LayoutNodeId Div::request_layout(FrameContext& cx) {
  begin_layout(cx);
  std::pmr::vector<LayoutNodeId> nodes(frame_arena().resource());
  nodes.reserve(children_.size());
  for (Element* element : children_) nodes.push_back(element->request_layout(cx));
  end_layout(cx);
  node_ = cx.layout().add(style_.layout, nodes);
  return node_;
}

void Div::prepaint(FrameContext& cx, Point parent_origin) {
  begin_prepaint(cx, parent_origin);
  if (is_displayed()) {
    for (Element* element : children_) element->prepaint(cx, bounds_.origin);
  }
  end_prepaint(cx);
}

void Div::paint(FrameContext& cx) {
  if (!begin_paint(cx)) return;
  for (Element* element : children_) element->paint(cx);
  end_paint(cx);
}

}  // namespace toolkit
