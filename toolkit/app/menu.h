#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// The platform's own edit command a menu item stands for, so a native menu bar can route it.
enum class OsAction : std::uint8_t { Cut, Copy, Paste, SelectAll, Undo, Redo };

// A menu the platform fills in itself.
enum class SystemMenuKind : std::uint8_t { Services };

// One entry of an application or dock menu. Choosing an action item dispatches the action
// registered under `action`, as its key binding would.
struct MenuItem {
  enum class Kind : std::uint8_t { Action, Separator, Submenu, SystemMenu };

  Kind kind = Kind::Separator;
  std::string name;
  std::string action;
  std::optional<OsAction> os_action;
  std::vector<MenuItem> items;  // of a submenu
  SystemMenuKind system_menu = SystemMenuKind::Services;

  static MenuItem action_item(std::string name, std::string action,
                              std::optional<OsAction> os_action = std::nullopt) {
    MenuItem item;
    item.kind = Kind::Action;
    item.name = std::move(name);
    item.action = std::move(action);
    item.os_action = os_action;
    return item;
  }
  static MenuItem separator() { return MenuItem{}; }
  static MenuItem submenu(std::string name, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = Kind::Submenu;
    item.name = std::move(name);
    item.items = std::move(items);
    return item;
  }
  static MenuItem system(std::string name, SystemMenuKind kind) {
    MenuItem item;
    item.kind = Kind::SystemMenu;
    item.name = std::move(name);
    item.system_menu = kind;
    return item;
  }

  bool operator==(const MenuItem&) const = default;
};

struct Menu {
  std::string name;
  std::vector<MenuItem> items;

  bool operator==(const Menu&) const = default;
};

}  // namespace toolkit
