#include "widgets/toggle.h"

#include <string>
#include <utility>

#include "toolkit/element/element.h"
#include "toolkit/input/keystroke.h"
#include "toolkit/window/window.h"

namespace widgets {

toolkit::FocusHandle attach_toggle(toolkit::Div& control, const toolkit::ElementId& id,
                                   ToggleOptions options, toolkit::FrameContext& cx) {
  std::string key = "toggle-focus:";
  key += cx.push_id(id);
  cx.pop_id();
  const toolkit::FocusHandle focus =
      cx.states().get<toolkit::FocusHandle>(key, [] { return toolkit::Window::focus_handle(); });
  if (options.disabled) return focus;

  control.track_focus(focus).cursor_pointer();
  const bool wanted = !options.checked;
  ToggleHandler on_toggle = std::move(options.on_toggle);
  control.on_click(
      [on_toggle, wanted](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
        if (on_toggle) on_toggle(wanted, window, app);
      });
  control.on_key_down([on_toggle, wanted, focus](const toolkit::Keystroke& keystroke,
                                                 toolkit::Window& window, toolkit::App& app) {
    // With nothing focused, keys go to the first element that declared listeners, which
    // may be this control: only the focused control toggles.
    if (!focus.is_focused(window)) return;
    if (keystroke.key != "space" || keystroke.modifiers.any()) return;
    window.stop_propagation();
    if (on_toggle) on_toggle(wanted, window, app);
  });
  return focus;
}

}  // namespace widgets
