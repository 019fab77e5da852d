#include "toolkit/element/div.h"

#include "toolkit/element/anchored.h"
#include "toolkit/element/text_element.h"

namespace toolkit {

namespace {
// Tooltips hang this far below the pointer (or stand this far above it).
constexpr float TOOLTIP_OFFSET = 20;
}  // namespace

Div& div() {
  FrameArena& arena = frame_arena();
  return arena.make<Div>(arena.resource());
}

Div& Div::child(std::string_view text) {
  return child(toolkit::text(text));
}

Div& Div::track_scroll(const ScrollHandle& handle) {
  scroll_ = handle.state();
  return *this;
}

LayoutNodeId Div::request_layout(FrameContext& cx) {
  begin_layout(cx);
  child_nodes_.reserve(children_.size());
  for (Element* element : children_) child_nodes_.push_back(element->request_layout(cx));
  end_layout(cx);
  const PointerState& pointer = cx.pointer();
  if (interactivity_ && interactivity_->tooltip && id_ && pointer.tooltip == path_) {
    Point at = pointer.tooltip_position;
    tooltip_ = &anchored()
                    .position(at)
                    .gap({0, TOOLTIP_OFFSET})
                    .pass_pointer_through()
                    .child(interactivity_->tooltip(cx.window(), cx.app()));
    std::pmr::vector<LayoutNodeId> nodes(child_nodes_, frame_arena().resource());
    nodes.push_back(tooltip_->request_layout(cx));
    node_ = cx.layout().add(style_.layout, nodes);
    return node_;
  }
  node_ = cx.layout().add(style_.layout, child_nodes_);
  return node_;
}

std::shared_ptr<ScrollState> Div::scroll_state(FrameContext& cx) {
  const Axes<Overflow>& overflow = style_.layout.overflow;
  if (overflow.width != Overflow::Scroll && overflow.height != Overflow::Scroll) return nullptr;
  if (scroll_) return scroll_;
  if (!id_) return nullptr;
  return cx.states().get<ScrollHandle>(std::string(path_), [] { return ScrollHandle(); }).state();
}

void Div::prepaint(FrameContext& cx, Point parent_origin) {
  std::shared_ptr<ScrollState> scroll = scroll_state(cx);
  if (scroll) interactivity().scroll = scroll;
  begin_prepaint(cx, parent_origin);
  if (is_displayed()) {
    Point origin = bounds_.origin;
    if (scroll) {
      const NodeLayout& layout = cx.layout().layout(node_);
      const Axes<Overflow>& overflow = style_.layout.overflow;
      scroll->viewport = layout.size;
      scroll->content_size = layout.content_size;
      scroll->max_offset = {overflow.width == Overflow::Scroll
                                ? std::max(0.0f, layout.content_size.width - layout.size.width)
                                : 0.0f,
                            overflow.height == Overflow::Scroll
                                ? std::max(0.0f, layout.content_size.height - layout.size.height)
                                : 0.0f};
      scroll->set_offset(scroll->offset);
      scroll->children.clear();
      for (LayoutNodeId child : child_nodes_) {
        const NodeLayout& c = cx.layout().layout(child);
        scroll->children.push_back({c.origin, c.size});
      }
      scroll->apply_request();
      origin.x -= scroll->offset.x;
      origin.y -= scroll->offset.y;
    }
    for (Element* element : children_) element->prepaint(cx, origin);
    if (tooltip_) tooltip_->prepaint(cx, origin);
  }
  end_prepaint(cx);
}

void Div::paint(FrameContext& cx) {
  if (!begin_paint(cx)) return;
  for (Element* element : children_) element->paint(cx);
  end_paint(cx);
}

}  // namespace toolkit
