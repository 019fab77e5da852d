#include "widgets/overlay/overlay_layer.h"

#include <string>

#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::Corner;
using toolkit::ElementId;
using toolkit::px;
using toolkit::Window;

namespace {

ElementId suffixed(const ElementId& id, std::string_view suffix) {
  std::string name = id.name + std::string(suffix);
  return id.index ? ElementId(name, *id.index) : ElementId(name);
}

}  // namespace

ElementId overlay_backdrop_id(const ElementId& id) {
  return suffixed(id, "-backdrop");
}

ElementId overlay_content_id(const ElementId& id) {
  return suffixed(id, "-content");
}

void attach_overlay(toolkit::Div& trigger, Window& window, const ElementId& id,
                    std::shared_ptr<OverlayState> state, AnyElement content,
                    OverlayOptions options) {
  auto close = [state](const toolkit::MouseEvent&, Window& w, toolkit::App&) {
    close_overlay(w, *state);
    w.stop_propagation();
  };
  toolkit::Size room = window.size();
  auto& backdrop = toolkit::anchored().position({0, 0}).child(
      toolkit::div()
          .id(overlay_backdrop_id(id))
          .w(px(room.width))
          .h(px(room.height))
          .flex_none()
          .block_mouse()
          .on_mouse_down(toolkit::MouseButton::Left, close)
          .on_mouse_down(toolkit::MouseButton::Right, close)
          .on_mouse_down(toolkit::MouseButton::Middle, close));
  auto& box = toolkit::div()
                  .id(overlay_content_id(id))
                  .modal()
                  .block_mouse()
                  .on_key_down([state, keys = std::move(options.keys)](
                                   const toolkit::Keystroke& key, Window& w, toolkit::App& app) {
                    if (keys && keys(key, w, app)) {
                      w.stop_propagation();
                      return;
                    }
                    if (key.key != "escape" || key.modifiers.any()) return;
                    close_overlay(w, *state);
                    w.stop_propagation();
                  })
                  .child(content);
  if (options.box_takes_focus) box.track_focus(state->focus);
  auto& placed = toolkit::anchored().anchor(options.anchor).child(box);
  if (state->position) {
    placed.anchor(Corner::TopLeft).position(*state->position);
  } else {
    // The trigger's place is known once it is laid out, before its children prepaint;
    // the content and the hook live in the same frame.
    placed.gap({0, OVERLAY_GAP});
    trigger.on_layout(
        [&placed](toolkit::Bounds bounds, Window&, toolkit::App&) { placed.around(bounds); });
  }
  trigger.child(backdrop).child(placed);
}

}  // namespace widgets
