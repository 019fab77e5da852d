#include "widgets/overlay/overlay_state.h"

#include <string>
#include <utility>

#include "toolkit/app/app.h"

namespace widgets {

namespace {

struct OverlaySlot {
  std::shared_ptr<OverlayState> state;
};

std::string overlay_key(const toolkit::ElementId& id) {
  std::string key = "overlay:";
  id.append_to(key);
  return key;
}

}  // namespace

std::shared_ptr<OverlayState> overlay_state(toolkit::Window& window, const toolkit::ElementId& id) {
  auto& slot = window.element_states().get<OverlaySlot>(overlay_key(id), [] {
    return OverlaySlot{std::make_shared<OverlayState>(
        OverlayState{false, std::nullopt, toolkit::Window::focus_handle(), std::nullopt})};
  });
  return slot.state;
}

bool is_overlay_open(toolkit::Window& window, const toolkit::ElementId& id) {
  std::string key = overlay_key(id);
  if (!window.element_states().contains(key)) return false;
  return overlay_state(window, id)->open;
}

void open_overlay(toolkit::Window& window, OverlayState& state,
                  std::optional<toolkit::Point> position) {
  if (!state.open) state.restore_focus = window.focused();
  state.open = true;
  state.position = position;
  window.focus(state.focus);
  window.refresh();
}

void close_overlay(toolkit::Window& window, OverlayState& state) {
  if (!state.open) return;
  state.open = false;
  state.position.reset();
  if (auto previous = std::exchange(state.restore_focus, std::nullopt)) {
    window.focus(*previous);
  } else if (window.contains_focused(state.focus)) {
    window.blur();
  }
  window.refresh();
}

}  // namespace widgets
