#include "widgets/overlay/popover.h"

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/overlay/overlay_layer.h"
#include "widgets/overlay/overlay_state.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::px;
using toolkit::Window;

Popover::Popover(toolkit::ElementId id) : id_(std::move(id)) {}

Popover& Popover::trigger(TriggerBuilder trigger) {
  trigger_ = std::move(trigger);
  return *this;
}

Popover& Popover::content(Content content) {
  content_ = std::move(content);
  return *this;
}

Popover& Popover::anchor(toolkit::Corner corner) {
  anchor_ = corner;
  return *this;
}

Popover& Popover::track_focus(toolkit::FocusHandle handle) {
  focus_ = handle;
  return *this;
}

Popover& Popover::panel_style(toolkit::StyleRefinement style) {
  panel_style_ = std::move(style);
  return *this;
}

AnyElement Popover::render(Window& window, App& app) const {
  auto state = overlay_state(window, id_);
  if (focus_) state->focus = *focus_;
  auto& root = toolkit::div().id(id_).flex().flex_col().on_click(
      [state](const toolkit::ClickEvent&, Window& w, App&) {
        if (state->open) {
          close_overlay(w, *state);
        } else {
          open_overlay(w, *state);
        }
      });
  root.selected(state->open);
  if (trigger_) root.child(trigger_(state->open, window, app));
  if (state->open && content_) {
    const Theme& look = theme(app);
    auto& panel = toolkit::div()
                      .flex()
                      .flex_col()
                      .rounded(px(look.radius_large))
                      .border(1)
                      .border_color(look.colors.border)
                      .bg(look.colors.popover_background)
                      .text_color(look.colors.popover_text)
                      .shadow({look.colors.shadow, {0, 4}, 16, 0})
                      .refine(panel_style_)
                      .child(content_(window, app));
    attach_overlay(root, window, id_, state, panel,
                   OverlayOptions{anchor_, !focus_.has_value(), {}});
  }
  return root;
}

bool is_popover_open(Window& window, const toolkit::ElementId& id) {
  return is_overlay_open(window, id);
}

void close_popover(Window& window, const toolkit::ElementId& id) {
  if (!is_overlay_open(window, id)) return;
  close_overlay(window, *overlay_state(window, id));
}

}  // namespace widgets
