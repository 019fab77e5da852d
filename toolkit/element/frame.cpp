#include "toolkit/element/frame.h"

#include <algorithm>

#include "toolkit/app/app.h"
#include "toolkit/element/anchored.h"

namespace toolkit {

void Frame::draw(Window& window, App& app, const std::function<AnyElement()>& render, Size size,
                 float rem_size, const PointerState& pointer) {
  // The previous frame's elements go; its records and display list are replaced.
  arena_.reset();
  FrameArena::Scope scope(arena_);
  layout_.clear();
  display_list_.clear();
  records_.clear();
  text_styles_.clear();
  interaction_.clear();

  AnyElement root = render();
  TextSystem& text_system = app.text_system();
  FrameContext cx(window, app, text_system, layout_, display_list_, states_, records_, text_styles_,
                  interaction_, pointer, rem_size);
  cx.set_motion(app.now(), transitions_);
  // The window is a column the root element fills across.
  LayoutStyle window_style;
  window_style.size = {px(size.width), px(size.height)};
  window_style.flex_direction = FlexDirection::Column;
  std::vector<LayoutNodeId> children;
  if (root) children.push_back(root.get()->request_layout(cx));
  // A dragged value's preview follows the pointer above everything.
  Element* drag_preview = nullptr;
  if (pointer.drag && pointer.drag->preview && pointer.position) {
    drag_preview = &anchored()
                        .position(*pointer.position)
                        .pass_pointer_through()
                        .child(pointer.drag->preview(window, app));
    children.push_back(drag_preview->request_layout(cx));
  }
  LayoutNodeId window_node = layout_.add(window_style, children);
  layout_.compute(window_node, size, rem_size);
  if (root) {
    root.get()->prepaint(cx, {0, 0});
    if (drag_preview) drag_preview->prepaint(cx, {0, 0});
    // Overlays come after everything painted in place (and may defer overlays of their
    // own), both for the pointer and on screen.
    auto& deferred = cx.deferred();
    for (std::size_t i = 0; i < deferred.size(); ++i) {
      if (auto area = deferred[i].takes_pointer) {
        Hitbox blocker;
        blocker.bounds = *area;
        blocker.blocks = true;
        interaction_.hitboxes.push_back(blocker);
      }
      const std::size_t queued = deferred.size();
      deferred[i].element->prepaint(cx, deferred[i].parent_origin);
      // An overlay's own overlays (a submenu) stand just above it, beneath the overlays
      // that came after it in the page (a prompt over an open menu).
      std::rotate(deferred.begin() + static_cast<std::ptrdiff_t>(i + 1),
                  deferred.begin() + static_cast<std::ptrdiff_t>(queued), deferred.end());
    }
    root.get()->paint(cx);
    for (const auto& overlay : deferred) overlay.element->paint(cx);
  }
  if (transitions_.animating()) window.request_animation_frame();
  text_system.finish_frame();
  states_.finish_frame();
  transitions_.finish_frame();
}

const ElementRecord* Frame::find(const ElementId& id) const {
  for (const ElementRecord& record : records_) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

}  // namespace toolkit
