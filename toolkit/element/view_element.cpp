#include "toolkit/element/view_element.h"

#include "toolkit/app/app.h"

namespace toolkit {

ViewElement& view_element(const AnyView& view) {
  return frame_arena().make<ViewElement>(view);
}

AnyElement ViewElement::build(FrameContext& cx) {
  cx.window().record_rendered_view(view_.entity_id());
  return view_.render(cx.window(), cx.app());
}

}  // namespace toolkit
