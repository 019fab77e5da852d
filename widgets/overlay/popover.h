#pragma once

#include <functional>
#include <optional>

#include "toolkit/element/anchored.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/styled.h"
#include "toolkit/input/focus_handle.h"
#include "widgets/overlay/trigger.h"

namespace widgets {

// A panel that a click on its trigger opens next to the trigger. It closes on a press
// outside it, on Escape, or on another click of the trigger; the focus moves into it
// when it opens and back to where it was when it closes. Its open state is kept under
// its id, and the trigger is drawn selected while it is open.
//
//   Popover("effort-panel")
//       .trigger(selectable_trigger(chip))
//       .anchor(toolkit::Corner::BottomLeft)
//       .content([record](Window& w, App& cx) { return effort_panel(record, w, cx); })
//       .render(window, cx)
class Popover {
 public:
  using Content = std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)>;

  explicit Popover(toolkit::ElementId id);

  Popover& trigger(TriggerBuilder trigger);
  // Built only while open, in each frame it shows.
  Popover& content(Content content);
  // The popover's corner that meets the same corner of the trigger (see overlay_layer);
  // TopLeft by default.
  Popover& anchor(toolkit::Corner corner);
  // The focus goes to the element of the content that tracks `handle` instead of to
  // the popover's own box.
  Popover& track_focus(toolkit::FocusHandle handle);
  // Changes the panel around the content (width, radius, colours) after the theme's
  // look is applied.
  Popover& panel_style(toolkit::StyleRefinement style);

  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app) const;

 private:
  toolkit::ElementId id_;
  TriggerBuilder trigger_;
  Content content_;
  toolkit::Corner anchor_ = toolkit::Corner::TopLeft;
  std::optional<toolkit::FocusHandle> focus_;
  toolkit::StyleRefinement panel_style_;
};

// Whether the popover (or menu) with `id` is open in `window`.
bool is_popover_open(toolkit::Window& window, const toolkit::ElementId& id);
// Closes it from a handler inside it ("done" buttons); nothing when it is not open.
void close_popover(toolkit::Window& window, const toolkit::ElementId& id);

}  // namespace widgets
