#include "widgets/menu/dropdown_menu.h"

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/menu/menu_view.h"
#include "widgets/overlay/overlay_layer.h"
#include "widgets/overlay/overlay_state.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Window;

namespace {

// The open menu's layers, with the menu's keys on its focused box.
void attach_menu(toolkit::Div& trigger, Window& window, App& app, const toolkit::ElementId& id,
                 const std::shared_ptr<OverlayState>& overlay,
                 const std::shared_ptr<MenuState>& menu, toolkit::Corner anchor) {
  auto keys = [overlay, menu](const toolkit::Keystroke& key, Window& w, App& a) {
    return menu_keys(key, w, a, *overlay, *menu);
  };
  attach_overlay(trigger, window, id, overlay, menu_view(window, app, id, overlay, menu),
                 OverlayOptions{anchor, true, keys});
}

}  // namespace

DropdownMenu::DropdownMenu(toolkit::ElementId id) : id_(std::move(id)) {}

DropdownMenu& DropdownMenu::trigger(TriggerBuilder trigger) {
  trigger_ = std::move(trigger);
  return *this;
}

DropdownMenu& DropdownMenu::menu(MenuBuilder build) {
  build_ = std::move(build);
  return *this;
}

DropdownMenu& DropdownMenu::anchor(toolkit::Corner corner) {
  anchor_ = corner;
  return *this;
}

AnyElement DropdownMenu::render(Window& window, App& app) const {
  auto overlay = overlay_state(window, id_);
  auto menu = menu_state(window, id_);
  auto& root = toolkit::div().id(id_).flex().flex_col().on_click(
      [overlay, menu, build = build_](const toolkit::ClickEvent&, Window& w, App& a) {
        if (overlay->open) {
          close_overlay(w, *overlay);
        } else {
          (void)open_menu(w, a, *overlay, *menu, build);  // an empty menu stays shut
        }
      });
  root.selected(overlay->open);
  if (trigger_) root.child(trigger_(overlay->open, window, app));
  if (overlay->open) attach_menu(root, window, app, id_, overlay, menu, anchor_);
  return root;
}

ContextMenu::ContextMenu(toolkit::ElementId id) : id_(std::move(id)) {}

ContextMenu& ContextMenu::trigger(TriggerBuilder trigger) {
  trigger_ = std::move(trigger);
  return *this;
}

ContextMenu& ContextMenu::menu(MenuBuilder build) {
  build_ = std::move(build);
  return *this;
}

AnyElement ContextMenu::render(Window& window, App& app) const {
  auto overlay = overlay_state(window, id_);
  auto menu = menu_state(window, id_);
  auto& root = toolkit::div().id(id_).flex().flex_col().on_mouse_down(
      toolkit::MouseButton::Right,
      [overlay, menu, build = build_](const toolkit::MouseEvent& event, Window& w, App& a) {
        (void)open_menu(w, a, *overlay, *menu, build, event.position);  // empty: stays shut
        w.stop_propagation();
      });
  root.selected(overlay->open);
  if (trigger_) root.child(trigger_(overlay->open, window, app));
  if (overlay->open) {
    attach_menu(root, window, app, id_, overlay, menu, toolkit::Corner::TopLeft);
  }
  return root;
}

}  // namespace widgets
