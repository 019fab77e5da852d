#pragma once

#include <memory>
#include <optional>

#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"
#include "toolkit/input/focus_handle.h"

namespace widgets {

// What a popover, dropdown or context menu keeps under its id between frames: whether
// it is open, where (a context menu opens at the pointer), the focus handle of its
// content, and the element that had the focus before it opened, which gets it back.
struct OverlayState {
  bool open = false;
  std::optional<toolkit::Point> position;
  toolkit::FocusHandle focus;
  std::optional<toolkit::FocusHandle> restore_focus;
};

// The state kept under `id` in `window`, made on first use. Ask for it in every frame
// the overlay's owner renders, or it is freed.
std::shared_ptr<OverlayState> overlay_state(toolkit::Window& window, const toolkit::ElementId& id);

// Whether the overlay with `id` is open: its trigger draws its selected look then.
bool is_overlay_open(toolkit::Window& window, const toolkit::ElementId& id);

// Opens the overlay: remembers the focused element, moves the focus into the content
// and asks for a frame.
void open_overlay(toolkit::Window& window, OverlayState& state,
                  std::optional<toolkit::Point> position = std::nullopt);
// Closes it and gives the focus back to the element that had it before.
void close_overlay(toolkit::Window& window, OverlayState& state);

}  // namespace widgets
