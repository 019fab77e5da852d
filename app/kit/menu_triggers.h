#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"

// The clickable faces of menus and popovers. The overlay that owns one opens on its
// click and, while open, sets `selected` on it before it is drawn, so the face shows its
// open look in that same frame. None handles the click itself. Each is a value built per
// frame and handed to the overlay as its trigger; `render` draws it once:
//
//   DropdownMenu("effort-picker")
//       .trigger(selectable_trigger(ComposerChip(chip_base, tr("Cao", "High"))
//                                       .leading(widgets::icon(IconName::Brain))
//                                       .max_label_width(120)))
//       .menu(effort_menu)
namespace kestrov_ide::kit {

// A pill of the chat composer's pickers: an optional leading element, an optional muted
// prefix (which also gives the outlined look), the value cut at a width, and a chevron.
// The caller's base row keeps its own size, radius, hover and click behaviour.
class ComposerChip {
 public:
  ComposerChip(toolkit::Div& base, std::string_view label);

  ComposerChip& leading(toolkit::AnyElement element) {
    leading_ = element;
    return *this;
  }
  ComposerChip& prefix(std::string_view prefix) {
    prefix_ = std::string(prefix);
    return *this;
  }
  // The value's text is cut with "…" past this width.
  ComposerChip& max_label_width(float width) {
    max_label_width_ = width;
    return *this;
  }
  // A 28-px square showing only the leading element.
  ComposerChip& icon_only(bool on) {
    icon_only_ = on;
    return *this;
  }
  // Leaves the leading element out (not when icon only).
  ComposerChip& hide_leading(bool on) {
    hide_leading_ = on;
    return *this;
  }
  ComposerChip& selected(bool on) {
    selected_ = on;
    return *this;
  }

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app);

 private:
  toolkit::Div* base_;
  toolkit::AnyElement leading_;
  std::optional<std::string> prefix_;
  std::string label_;
  std::optional<float> max_label_width_;
  bool icon_only_ = false;
  bool hide_leading_ = false;
  bool selected_ = false;
};

// A compact text button of the chat area that opens a popover: muted text that darkens
// under the pointer and while open, with a brand tint while open; a danger trigger keeps
// its danger colour throughout.
class ContextTextTrigger {
 public:
  ContextTextTrigger(toolkit::ElementId id, std::string_view label, std::string_view tooltip);

  ContextTextTrigger& danger(bool on) {
    danger_ = on;
    return *this;
  }
  ContextTextTrigger& selected(bool on) {
    selected_ = on;
    return *this;
  }

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app);

 private:
  toolkit::ElementId id_;
  std::string label_;
  std::string tooltip_;
  bool danger_ = false;
  bool selected_ = false;
};

// A navigation row that opens a dropdown menu. The caller builds the whole row (id,
// children, looks); the open flag is taken and not drawn, so an open row looks like a
// closed one unless the caller styles it otherwise.
class NavMenuRow {
 public:
  explicit NavMenuRow(toolkit::Div& row) : row_(&row) {}

  NavMenuRow& selected(bool on) {
    selected_ = on;
    return *this;
  }
  bool is_selected() const { return selected_; }

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app);

 private:
  toolkit::Div* row_;
  bool selected_ = false;
};

}  // namespace kestrov_ide::kit
