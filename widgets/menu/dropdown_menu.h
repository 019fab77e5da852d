#pragma once

#include "toolkit/element/anchored.h"
#include "toolkit/element/element_id.h"
#include "widgets/menu/popup_menu.h"
#include "widgets/overlay/trigger.h"

namespace widgets {

// A popup menu that a click on any trigger opens below it (or where `anchor` says).
// The menu is built when it opens; the trigger is drawn selected while it is open.
// Escape, a press outside or a second click closes it, and the focus goes back.
//
//   DropdownMenu("board-project")
//       .trigger(selectable_trigger(chip))
//       .menu([snapshot](PopupMenu menu, Window&, App&) {
//         return menu.item(MenuItem("All projects").checked(!snapshot.filter));
//       })
//       .render(window, cx)
class DropdownMenu {
 public:
  explicit DropdownMenu(toolkit::ElementId id);

  DropdownMenu& trigger(TriggerBuilder trigger);
  DropdownMenu& menu(MenuBuilder build);
  DropdownMenu& anchor(toolkit::Corner corner);

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app) const;

 private:
  toolkit::ElementId id_;
  TriggerBuilder trigger_;
  MenuBuilder build_;
  toolkit::Corner anchor_ = toolkit::Corner::TopLeft;
};

// Wraps an element so that a right press on it opens a popup menu at the pointer. The
// wrapped element is drawn selected while its menu is open.
//
//   ContextMenu(("tab-sess", index)).trigger(plain_trigger(chip)).menu(tab_menu)
class ContextMenu {
 public:
  explicit ContextMenu(toolkit::ElementId id);

  ContextMenu& trigger(TriggerBuilder trigger);
  ContextMenu& menu(MenuBuilder build);

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app) const;

 private:
  toolkit::ElementId id_;
  TriggerBuilder trigger_;
  MenuBuilder build_;
};

}  // namespace widgets
