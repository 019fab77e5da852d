#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/element/element_id.h"
#include "toolkit/geometry.h"
#include "toolkit/input/keystroke.h"
#include "widgets/menu/popup_menu.h"
#include "widgets/menu/type_ahead.h"
#include "widgets/overlay/overlay_state.h"

namespace widgets {

// An open menu's entries, built when it opened, and the row the keys or the pointer
// point at; and the submenu open beside one of its entries, with a state of its own.
struct MenuState {
  std::vector<MenuItem> entries;
  std::optional<std::size_t> highlighted;
  TypeAhead type_ahead;
  std::optional<std::size_t> open_entry;
  std::shared_ptr<MenuState> submenu;
  // For a submenu: the row it stands beside, as the last frame laid it out.
  std::optional<toolkit::Bounds> beside;
};

// The menu state kept under `id`, made on first use.
std::shared_ptr<MenuState> menu_state(toolkit::Window& window, const toolkit::ElementId& id);

// Builds the menu from `build` and opens it (at `position`, for a context menu). A menu
// with no entries does not open. Returns whether it opened.
bool open_menu(toolkit::Window& window, toolkit::App& app, OverlayState& overlay, MenuState& menu,
               const MenuBuilder& build, std::optional<toolkit::Point> position = std::nullopt);

// The rows of an open menu: ↑ and ↓ move among the entries that can be chosen (around
// the ends), Home and End to the first and last of them, typed letters to an entry by
// its label (`TypeAhead`); Enter or a click chooses one, which closes the menu and then
// runs its handler. Rows are ("{id}-item", index).
//
// An entry with a submenu opens it beside its row, on the right or, where the window
// has no room, on the left: the pointer resting on the row opens it, Right, Enter or a
// click opens it with its first entry lit, and the keys then go to it until Left or
// Escape closes it. Its rows are those of the menu `menu_submenu_id(id, index)`.
toolkit::AnyElement menu_view(toolkit::Window& window, toolkit::App& app,
                              const toolkit::ElementId& id, std::shared_ptr<OverlayState> overlay,
                              std::shared_ptr<MenuState> menu);

// The keys of an open menu (and of its submenu while that has a lit entry): ↑, ↓,
// Home, End, Enter, typed letters, and Right, Left and Escape for submenus; true when
// it took the key.
bool menu_keys(const toolkit::Keystroke& key, toolkit::Window& window, toolkit::App& app,
               OverlayState& overlay, MenuState& menu);

// The id of row `index` of the menu `id`.
toolkit::ElementId menu_item_id(const toolkit::ElementId& id, std::size_t index);
// The id of the submenu of entry `index` of the menu `id`.
toolkit::ElementId menu_submenu_id(const toolkit::ElementId& id, std::size_t index);

}  // namespace widgets
