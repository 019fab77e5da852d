#pragma once

#include "toolkit/element/interactivity.h"
#include "widgets/toggle.h"

namespace kestrov_ide::kit {

// The kit's check box and switch take a click handler, as their pages give it; the
// library's toggle asks for the other value. Space on a focused control clicks too.
inline widgets::ToggleHandler clicked(toolkit::ClickHandler on_click) {
  if (!on_click) return {};
  return [on_click = std::move(on_click)](bool, toolkit::Window& window, toolkit::App& app) {
    on_click(toolkit::ClickEvent{}, window, app);
  };
}

}  // namespace kestrov_ide::kit
