#include "widgets/menu/popup_menu.h"

namespace widgets {

MenuItem MenuItem::custom(MenuRowBuilder row) {
  MenuItem item;
  item.row_ = std::move(row);
  return item;
}

MenuItem MenuItem::separator() {
  MenuItem item;
  item.separator_ = true;
  return item;
}

MenuItem& MenuItem::submenu(const PopupMenu& menu) {
  submenu_ = menu.entries();
  if (submenu_.empty()) disabled_ = true;
  return *this;
}

PopupMenu& PopupMenu::item(MenuItem item) {
  if (item.is_separator()) return separator();
  items_.push_back(std::move(item));
  return *this;
}

PopupMenu& PopupMenu::separator() {
  if (!items_.empty() && !items_.back().is_separator()) items_.push_back(MenuItem::separator());
  return *this;
}

std::vector<MenuItem> PopupMenu::entries() const {
  std::vector<MenuItem> shown = items_;
  if (!shown.empty() && shown.back().is_separator()) shown.pop_back();
  return shown;
}

}  // namespace widgets
