#include "widgets/menu/menu_view.h"

#include <algorithm>
#include <string>

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::div;
using toolkit::px;
using toolkit::Window;

namespace {

struct MenuSlot {
  std::shared_ptr<MenuState> state;
};

// The next entry from `from` in `step` direction that can be chosen, around the ends.
std::optional<std::size_t> next_choosable(const std::vector<MenuItem>& entries,
                                          std::optional<std::size_t> from, int step) {
  const auto count = static_cast<std::ptrdiff_t>(entries.size());
  if (count == 0) return std::nullopt;
  std::ptrdiff_t at = from ? static_cast<std::ptrdiff_t>(*from) : (step > 0 ? -1 : count);
  for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
    at = ((at + step) % count + count) % count;
    if (entries[static_cast<std::size_t>(at)].is_choosable()) return static_cast<std::size_t>(at);
  }
  return std::nullopt;
}

// The text a key types into the menu's type-ahead, if it types any: a printable
// character without a command modifier, or a space inside a word being typed.
std::optional<std::string> typed_text(const toolkit::Keystroke& key, bool typing) {
  const toolkit::Modifiers& held = key.modifiers;
  if (held.control || held.alt || held.platform || held.function) return std::nullopt;
  if (key.key == "space") return typing ? std::optional<std::string>(" ") : std::nullopt;
  // A keystroke written as text ("a") carries no character of its own.
  const std::string& text = key.key_char ? *key.key_char : key.key;
  const bool one_ascii = text.size() == 1 && text[0] > ' ' && text[0] < 0x7F;
  const bool beyond_ascii = !text.empty() && static_cast<unsigned char>(text[0]) >= 0x80;
  if (one_ascii || (beyond_ascii && key.key_char)) return text;
  return std::nullopt;
}

void close_submenu(MenuState& menu) {
  menu.open_entry.reset();
  menu.submenu.reset();
}

// Lights entry `index` (or none); a submenu open beside another entry closes.
void light(MenuState& menu, std::optional<std::size_t> index) {
  menu.highlighted = index;
  if (menu.open_entry != index) close_submenu(menu);
}

// Opens the submenu of entry `index` and lights the entry; with the keys, the
// submenu's first entry is lit too, which hands the keys to it.
void open_submenu(MenuState& menu, std::size_t index, bool with_keys) {
  if (menu.open_entry != index || !menu.submenu) {
    menu.submenu = std::make_shared<MenuState>();
    menu.submenu->entries = menu.entries[index].submenu_entries();
    menu.open_entry = index;
  }
  menu.highlighted = index;
  MenuState& submenu = *menu.submenu;
  if (with_keys && !submenu.highlighted) {
    submenu.highlighted = next_choosable(submenu.entries, std::nullopt, 1);
  }
}

bool has_keys(const std::shared_ptr<MenuState>& submenu) {
  return submenu && submenu->highlighted;
}

void choose(Window& window, App& app, OverlayState& overlay, MenuState& menu, std::size_t index) {
  if (index >= menu.entries.size() || !menu.entries[index].is_choosable()) return;
  if (menu.entries[index].has_submenu()) {
    open_submenu(menu, index, true);
    window.refresh();
    return;
  }
  // The handler outlives the menu's entries, which the next open replaces.
  MenuHandler handler = menu.entries[index].handler();
  close_overlay(window, overlay);
  if (handler) handler(window, app);
}

// Anchored keeps its box `gap` away from a point, on whichever side of it the box fits:
// from the row's centre, half the row's size puts a submenu beside the row, on the side
// its anchor prefers or else the other, its first row level with the row or else its
// last; then inside the window.
void place_beside(toolkit::Anchored& placed, toolkit::Bounds row, bool leftwards) {
  // The menu's padding and border, so the submenu clears its parent's edge and its
  // rows line up with the parent's.
  constexpr float INSET = 5;
  const float half_width = row.size.width / 2;
  const float half_height = row.size.height / 2;
  placed.anchor(leftwards ? toolkit::Corner::TopRight : toolkit::Corner::TopLeft)
      .position({row.origin.x + half_width, row.origin.y + half_height})
      .gap({half_width + INSET + 2, -(half_height + INSET)});
}

}  // namespace

std::shared_ptr<MenuState> menu_state(Window& window, const toolkit::ElementId& id) {
  std::string key = "menu:";
  id.append_to(key);
  return window.element_states()
      .get<MenuSlot>(key, [] { return MenuSlot{std::make_shared<MenuState>()}; })
      .state;
}

bool open_menu(Window& window, App& app, OverlayState& overlay, MenuState& menu,
               const MenuBuilder& build, std::optional<toolkit::Point> position) {
  PopupMenu built;
  if (build) built = build(PopupMenu(), window, app);
  menu.entries = built.entries();
  menu.highlighted.reset();
  menu.type_ahead = TypeAhead();
  close_submenu(menu);
  if (menu.entries.empty()) return false;
  open_overlay(window, overlay, position);
  return true;
}

bool menu_keys(const toolkit::Keystroke& key, Window& window, App& app, OverlayState& overlay,
               MenuState& menu) {
  if (has_keys(menu.submenu)) {
    MenuState& submenu = *menu.submenu;
    const bool plain = !key.modifiers.any();
    if (plain && !has_keys(submenu.submenu) && (key.key == "left" || key.key == "escape")) {
      close_submenu(menu);
      window.refresh();
      return true;
    }
    return menu_keys(key, window, app, overlay, submenu);
  }
  if (auto text = typed_text(key, menu.type_ahead.is_typing(app.now()))) {
    if (auto found = menu.type_ahead.type(*text, app.now(), menu.entries, menu.highlighted)) {
      light(menu, found);
      window.refresh();
    }
    return true;
  }
  if (key.modifiers.any()) return false;
  std::optional<std::optional<std::size_t>> moved;
  if (key.key == "down" || key.key == "up") {
    moved = next_choosable(menu.entries, menu.highlighted, key.key == "down" ? 1 : -1);
  } else if (key.key == "home" || key.key == "end") {
    moved = next_choosable(menu.entries, std::nullopt, key.key == "home" ? 1 : -1);
  }
  if (moved) {
    light(menu, *moved);
    window.refresh();
    return true;
  }
  const bool on_submenu = menu.highlighted && menu.entries[*menu.highlighted].has_submenu();
  if (key.key == "enter" || (key.key == "right" && on_submenu)) {
    if (menu.highlighted) choose(window, app, overlay, menu, *menu.highlighted);
    return true;
  }
  return false;
}

toolkit::ElementId menu_item_id(const toolkit::ElementId& id, std::size_t index) {
  return toolkit::ElementId(id.name + "-item", index);
}

toolkit::ElementId menu_submenu_id(const toolkit::ElementId& id, std::size_t index) {
  return toolkit::ElementId(id.name + "-sub", index);
}

AnyElement menu_view(Window& window, App& app, const toolkit::ElementId& id,
                     std::shared_ptr<OverlayState> overlay, std::shared_ptr<MenuState> menu) {
  const Theme& look = theme(app);
  const ThemeColors& colors = look.colors;
  bool any_checked = std::ranges::any_of(menu->entries, &MenuItem::is_checked);
  auto& list = div()
                   .role(toolkit::Role::Menu)
                   .flex()
                   .flex_col()
                   .min_w(px(160))
                   .padding(px(4))
                   .rounded(px(look.radius_large))
                   .border(1)
                   .border_color(colors.border)
                   .bg(colors.popover_background)
                   .text_color(colors.popover_text)
                   .text_size(px(13))
                   .shadow({colors.shadow, {0, 4}, 16, 0});
  for (std::size_t i = 0; i < menu->entries.size(); ++i) {
    const MenuItem& entry = menu->entries[i];
    if (entry.is_separator()) {
      list.child(div().h(px(1)).margin_y(px(4)).margin_x(px(4)).bg(colors.menu_separator));
      continue;
    }
    bool lit = menu->highlighted == i;
    auto& row = div()
                    .id(menu_item_id(id, i))
                    .role(toolkit::Role::MenuItem)
                    .accessible_label(entry.label())
                    .flex()
                    .flex_row()
                    .items_center()
                    .gap(px(8))
                    .min_h(px(28))
                    .padding_x(px(8))
                    .rounded(px(look.radius))
                    .whitespace_nowrap();
    if (entry.is_disabled()) {
      row.disabled().text_color(colors.disabled_text);
    } else {
      row.cursor_pointer()
          .when(lit,
                [&](toolkit::Div& d) {
                  d.bg(colors.menu_hover_background).text_color(colors.menu_hover_text);
                })
          .on_mouse_move([menu, i](const toolkit::MouseEvent&, Window& w, App&) {
            const bool opens = menu->entries[i].has_submenu();
            if (menu->highlighted == i && (!opens || menu->open_entry == i)) return;
            light(*menu, i);
            if (opens) open_submenu(*menu, i, false);
            w.refresh();
          })
          .on_click([overlay, menu, i](const toolkit::ClickEvent&, Window& w, App& a) {
            choose(w, a, *overlay, *menu, i);
          });
    }
    if (any_checked) {
      auto& mark = div().flex_none().w(px(14)).h(px(14));
      if (entry.is_checked()) {
        mark.child(toolkit::svg("icons/check.svg")
                       .size(px(14))
                       .id(toolkit::ElementId(id.name + "-check", i)));
      }
      row.child(mark);
    }
    if (entry.row()) {
      row.child(div().flex_1().min_w(px(0)).child(entry.row()(window, app)));
    } else {
      if (entry.icon_path()) row.child(toolkit::svg(*entry.icon_path()).size(px(14)).flex_none());
      row.child(div().flex_1().child(entry.label()));
      if (entry.has_submenu()) {
        row.child(toolkit::svg("icons/chevron-right.svg").size(px(14)).flex_none());
      } else if (entry.key_hint_text()) {
        row.child(div()
                      .flex_none()
                      .text_size(px(12))
                      .text_color(entry.is_disabled() ? colors.disabled_text : colors.muted_text)
                      .child(*entry.key_hint_text()));
      }
    }
    if (menu->open_entry == i && menu->submenu) {
      auto& placed = toolkit::anchored().child(
          menu_view(window, app, menu_submenu_id(id, i), overlay, menu->submenu));
      // A submenu that went left for want of room has its own submenus go on leftwards.
      row.on_layout(
          [&placed, menu, submenu = menu->submenu](toolkit::Bounds bounds, Window&, App&) {
            submenu->beside = bounds;
            place_beside(placed, bounds, menu->beside && bounds.origin.x < menu->beside->origin.x);
          });
      row.child(placed);
    }
    list.child(row);
  }
  return list;
}

}  // namespace widgets
