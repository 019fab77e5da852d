#pragma once

#include <functional>

#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"
#include "toolkit/input/focus_handle.h"

// What a check box or a switch does, apart from how it looks: it takes the focus when
// pressed (and by Tab), and a click on it or Space while it has the focus asks for the
// other value. A disabled control takes neither the focus nor clicks nor keys. The
// caller keeps the value and draws the look on the same element.
//
//   Div& box = div().id(id).flex().items_center().gap(px(8)) ...;  // the look
//   attach_toggle(box, id, {.checked = fast, .disabled = busy, .on_toggle = set_fast}, cx);
namespace widgets {

// `checked` is the value the control asks for: the opposite of the one it shows.
using ToggleHandler = std::function<void(bool checked, toolkit::Window&, toolkit::App&)>;

struct ToggleOptions {
  bool checked = false;
  bool disabled = false;
  ToggleHandler on_toggle;
};

// Gives `control` (which carries `id`) the toggle behaviour. The focus handle is kept
// under the control's id path, so the control keeps the focus from frame to frame; the
// look may ask it whether to draw a focus ring.
toolkit::FocusHandle attach_toggle(toolkit::Div& control, const toolkit::ElementId& id,
                                   ToggleOptions options, toolkit::FrameContext& cx);

}  // namespace widgets
