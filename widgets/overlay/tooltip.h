#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/element/interactivity.h"
#include "toolkit/input/action.h"

namespace widgets {

// The box shown when the pointer rests on an element: a text (each "\n" starts a line,
// long lines wrap at a readable width) or content of the caller's, and, when asked,
// the keystroke the keymap binds to an action. It takes its own width, stays inside
// the window and lets the pointer through (it is never hovered itself).
//
//   div().id("save").tooltip(Tooltip("Save").key_binding(SaveFile{}).builder())
//   div().id("path").tooltip(tooltip_text(full_path))
class Tooltip {
 public:
  using Content = std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)>;

  explicit Tooltip(std::string text);
  explicit Tooltip(Content content);

  // Shows the keystroke bound to `action` (as the keymap binds it for the focused
  // element) after the text; nothing when no key is bound.
  Tooltip& key_binding(toolkit::BoxedAction action);

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app) const;
  // What an element's `tooltip(...)` takes.
  toolkit::TooltipBuilder builder() const;

  // Lines wrap at this width.
  static constexpr float MAX_WIDTH = 320;

 private:
  std::string text_;
  Content content_;
  std::optional<toolkit::BoxedAction> action_;
};

// A tooltip showing `text` as it is.
toolkit::TooltipBuilder tooltip_text(std::string text);

}  // namespace widgets
