#pragma once

#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"

// The input side of the kit's check box and switch until the widget library has its own
// toggle behaviour: the control takes the focus when pressed, and a click on it or Space
// while it has the focus calls its handler.
namespace kestrov_ide::kit {

// Makes `control` (which carries `id`) focusable and calls `on_click` on a click or on
// Space. The focus handle lives in the window's state under the control's id path, so
// the control keeps the focus from frame to frame. An empty handler still takes the
// focus and Space, and does nothing.
void attach_toggle_input(toolkit::Div& control, const toolkit::ElementId& id,
                         toolkit::ClickHandler on_click, toolkit::FrameContext& cx);

}  // namespace kestrov_ide::kit
