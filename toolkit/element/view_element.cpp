#include "toolkit/element/view_element.h"

#include "toolkit/app.h"

namespace toolkit {

ViewElement& view_element(const AnyView& view) {
  return frame_arena().make<ViewElement>(view);
}

LayoutNodeId ViewElement::request_layout(FrameContext& cx) {
  cx.window().record_rendered_view(view_.entity_id());
  root_ = view_.render(cx.window(), cx.app()).get();
  if (root_) return root_->request_layout(cx);
  return request_empty_layout(cx);
}

void ViewElement::prepaint(FrameContext& cx, Point parent_origin) {
  if (root_) root_->prepaint(cx, parent_origin);
}

void ViewElement::paint(FrameContext& cx) {
  if (root_) root_->paint(cx);
}

}  // namespace toolkit
