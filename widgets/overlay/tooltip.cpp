#include "widgets/overlay/tooltip.h"

#include <string_view>

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/overlay/keystroke_label.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::div;
using toolkit::Div;
using toolkit::px;
using toolkit::Window;

Tooltip::Tooltip(std::string text) : text_(std::move(text)) {}

Tooltip::Tooltip(Content content) : content_(std::move(content)) {}

Tooltip& Tooltip::key_binding(toolkit::BoxedAction action) {
  action_ = std::move(action);
  return *this;
}

AnyElement Tooltip::render(Window& window, App& app) const {
  const Theme& look = theme(app);
  const ThemeColors& colors = look.colors;
  Div& body = div().flex().flex_col().min_w(px(0));
  if (content_) {
    body.child(content_(window, app));
  } else {
    std::string_view rest = text_;
    std::size_t index = 0;
    while (true) {
      std::size_t end = rest.find('\n');
      body.child(div().id({"tooltip-line", index++}).child(rest.substr(0, end)));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  Div& frame = div()
                   .id("tooltip")
                   .role(toolkit::Role::Tooltip)
                   .flex()
                   .flex_row()
                   .items_start()
                   .gap(px(10))
                   .max_w(px(MAX_WIDTH))
                   .padding_x(px(8))
                   .padding_y(px(4))
                   .rounded(px(look.radius))
                   .border(1)
                   .border_color(colors.tooltip_border)
                   .bg(colors.tooltip_background)
                   .text_color(colors.tooltip_text)
                   .text_size(px(12))
                   .shadow({colors.shadow, {0, 2}, 8, 0})
                   .child(body);
  if (action_) {
    if (const toolkit::KeyBinding* binding = window.binding_for_action(*action_, app)) {
      toolkit::Hsla hint = colors.tooltip_text;
      hint.a *= 0.65f;
      frame.child(div()
                      .id("tooltip-keys")
                      .flex_none()
                      .whitespace_nowrap()
                      .text_color(hint)
                      .child(keystroke_label(binding->keystroke())));
    }
  }
  return frame;
}

toolkit::TooltipBuilder Tooltip::builder() const {
  return [tooltip = *this](Window& window, App& app) { return tooltip.render(window, app); };
}

toolkit::TooltipBuilder tooltip_text(std::string text) {
  return Tooltip(std::move(text)).builder();
}

}  // namespace widgets
