#pragma once

#include <functional>
#include <memory>

#include "toolkit/element/anchored.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/input/keystroke.h"
#include "widgets/overlay/overlay_state.h"

namespace widgets {

struct OverlayOptions {
  // The content's corner that meets the same corner of the trigger: TopLeft hangs it
  // below the trigger's left edge, TopRight below its right edge, BottomLeft and
  // BottomRight above. Where it does not fit it goes to the trigger's other side.
  toolkit::Corner anchor = toolkit::Corner::TopLeft;
  // False when an element inside the content tracks the state's focus handle itself.
  bool box_takes_focus = true;
  // Keys the content handles before Escape closes it; true when it took the key.
  std::function<bool(const toolkit::Keystroke&, toolkit::Window&, toolkit::App&)> keys;
};

// Adds an open overlay's layers to its trigger, drawn above the page: a backdrop over
// the whole window that closes the overlay on any press outside it, and the content,
// which holds the focus and closes on Escape. The content hangs off the trigger as
// `options.anchor` says, or at the state's position when it has one (a context menu
// at the pointer).
void attach_overlay(toolkit::Div& trigger, toolkit::Window& window, const toolkit::ElementId& id,
                    std::shared_ptr<OverlayState> state, toolkit::AnyElement content,
                    OverlayOptions options);

// The ids of an overlay's backdrop and of its content box.
toolkit::ElementId overlay_backdrop_id(const toolkit::ElementId& id);
toolkit::ElementId overlay_content_id(const toolkit::ElementId& id);

// The gap between a trigger and what it opens.
inline constexpr float OVERLAY_GAP = 4;

}  // namespace widgets
