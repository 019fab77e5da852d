#include "app/kit/hint.h"

#include <utility>

#include "toolkit/element/div.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {

toolkit::TooltipBuilder hint_tooltip(std::string text) {
  return [text = std::move(text)](toolkit::Window&, toolkit::App& app) -> toolkit::AnyElement {
    const widgets::Theme& theme = widgets::theme(app);
    return toolkit::div()
        .id("tooltip")
        .padding_x(toolkit::px(8))
        .padding_y(toolkit::px(4))
        .rounded(toolkit::px(theme.radius))
        .border(1)
        .border_color(theme.colors.tooltip_border)
        .bg(theme.colors.tooltip_background)
        .text_color(theme.colors.tooltip_text)
        .text_size(toolkit::px(12))
        .child(text);
  };
}

}  // namespace kestrov_ide::kit
