#include "app/kit/toggle_input.h"

#include <string>
#include <utility>

#include "toolkit/input/keystroke.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::kit {

void attach_toggle_input(toolkit::Div& control, const toolkit::ElementId& id,
                         toolkit::ClickHandler on_click, toolkit::FrameContext& cx) {
  std::string key = "toggle-focus:";
  key += cx.push_id(id);
  cx.pop_id();
  const toolkit::FocusHandle focus =
      cx.states().get<toolkit::FocusHandle>(key, [] { return toolkit::Window::focus_handle(); });
  control.track_focus(focus);
  if (!on_click) return;
  control.on_click(on_click).on_key_down([on_click, focus](const toolkit::Keystroke& keystroke,
                                                           toolkit::Window& window,
                                                           toolkit::App& app) {
    // With nothing focused, keys go to the first element that declared listeners,
    // which may be this control: only the focused control toggles.
    if (!focus.is_focused(window)) return;
    if (keystroke.key != "space" || keystroke.modifiers.any()) return;
    window.stop_propagation();
    on_click(toolkit::ClickEvent{}, window, app);
  });
}

}  // namespace kestrov_ide::kit
