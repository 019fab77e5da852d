#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/element/element.h"

namespace widgets {

using MenuHandler = std::function<void(toolkit::Window&, toolkit::App&)>;
using MenuRowBuilder = std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)>;

class PopupMenu;

// One entry of a popup menu: a text row (label, optional icon, check mark, key hint),
// a row the caller draws, or a separator. Disabled entries are shown and skipped by
// the keys and the pointer. An entry with a submenu opens it instead of running a
// handler.
//
//   MenuItem("Close tab").icon("icons/close.svg").disabled(pinned).on_click(close)
//   MenuItem("Move to").submenu(PopupMenu().item(MenuItem("Left pane").on_click(left)))
class MenuItem {
 public:
  explicit MenuItem(std::string label) : label_(std::move(label)) {}
  // A row drawn by `row`; the menu adds the check mark, hover and click.
  static MenuItem custom(MenuRowBuilder row);
  static MenuItem separator();

  MenuItem& icon(std::string path) {
    icon_ = std::move(path);
    return *this;
  }
  MenuItem& checked(bool checked = true) {
    checked_ = checked;
    return *this;
  }
  MenuItem& disabled(bool disabled = true) {
    disabled_ = disabled;
    return *this;
  }
  MenuItem& key_hint(std::string keys) {
    key_hint_ = std::move(keys);
    return *this;
  }
  MenuItem& on_click(MenuHandler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  // The entries shown beside this one while it is lit. A submenu with no entries leaves
  // the entry disabled.
  MenuItem& submenu(const PopupMenu& menu);

  const std::string& label() const { return label_; }
  const std::optional<std::string>& icon_path() const { return icon_; }
  bool is_checked() const { return checked_; }
  bool is_disabled() const { return disabled_; }
  const std::optional<std::string>& key_hint_text() const { return key_hint_; }
  const MenuHandler& handler() const { return handler_; }
  const MenuRowBuilder& row() const { return row_; }
  bool is_separator() const { return separator_; }
  bool has_submenu() const { return !submenu_.empty(); }
  const std::vector<MenuItem>& submenu_entries() const { return submenu_; }
  // Whether the keys and the pointer can choose it.
  bool is_choosable() const { return !separator_ && !disabled_; }

 private:
  MenuItem() = default;
  std::string label_;
  std::optional<std::string> icon_;
  bool checked_ = false;
  bool disabled_ = false;
  std::optional<std::string> key_hint_;
  MenuHandler handler_;
  MenuRowBuilder row_;
  bool separator_ = false;
  std::vector<MenuItem> submenu_;
};

// The entries of a popup menu, in order. A separator is kept only between entries:
// never first, never after another separator, and a trailing one is dropped, so a
// menu given only separators is empty.
//
//   PopupMenu menu;
//   menu.item(MenuItem("Pin tab").icon("icons/pin.svg").on_click(pin))
//       .separator()
//       .item(MenuItem("Close tab").disabled(pinned).on_click(close));
class PopupMenu {
 public:
  PopupMenu& item(MenuItem item);
  PopupMenu& separator();

  // The entries to show (without a trailing separator).
  std::vector<MenuItem> entries() const;
  bool is_empty() const { return entries().empty(); }

 private:
  std::vector<MenuItem> items_;
};

// Fills the menu each time it opens, from what the caller captured when it drew.
using MenuBuilder = std::function<PopupMenu(PopupMenu, toolkit::Window&, toolkit::App&)>;

}  // namespace widgets
