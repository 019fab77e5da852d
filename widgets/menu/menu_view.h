#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/element/element_id.h"
#include "toolkit/input/keystroke.h"
#include "widgets/menu/popup_menu.h"
#include "widgets/menu/type_ahead.h"
#include "widgets/overlay/overlay_state.h"

namespace widgets {

// An open menu's entries, built when it opened, and the row the keys or the pointer
// point at.
struct MenuState {
  std::vector<MenuItem> entries;
  std::optional<std::size_t> highlighted;
  TypeAhead type_ahead;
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
toolkit::AnyElement menu_view(toolkit::Window& window, toolkit::App& app,
                              const toolkit::ElementId& id, std::shared_ptr<OverlayState> overlay,
                              std::shared_ptr<MenuState> menu);

// The keys of an open menu: ↑, ↓, Home, End, Enter and typed letters; true when it
// took the key.
bool menu_keys(const toolkit::Keystroke& key, toolkit::Window& window, toolkit::App& app,
               OverlayState& overlay, MenuState& menu);

// The id of row `index` of the menu `id`.
toolkit::ElementId menu_item_id(const toolkit::ElementId& id, std::size_t index);

}  // namespace widgets
