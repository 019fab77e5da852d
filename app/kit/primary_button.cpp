#include "app/kit/primary_button.h"

#include <string>
#include <utility>

#include "app/kit/console_palette.h"
#include "widgets/icons/icon.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::kit {

namespace {

constexpr std::size_t HOVER_FILL = 2;
constexpr std::size_t HOVER_BORDER = 4;
constexpr std::size_t QUIET_TEXT = 5;
constexpr std::size_t STRONG_TEXT = 6;

toolkit::Div& console_icon_button(toolkit::ElementId id, widgets::IconName icon,
                                  std::string_view hint, const toolkit::App& app) {
  using toolkit::px;
  return toolkit::div()
      .id(std::move(id))
      .flex_none()
      .size(px(28))
      .flex()
      .items_center()
      .justify_center()
      .rounded(px(8))
      // Always there, transparent at rest, so the hover border does not move anything.
      .border(1)
      .border_color(toolkit::transparent_black())
      .cursor_pointer()
      .text_color(console_color(app, QUIET_TEXT, 0.78f))
      .hover([text = console_color(app, STRONG_TEXT), fill = console_color(app, HOVER_FILL),
              border = console_color(app, HOVER_BORDER, 0.65f)](toolkit::StyleRefinement& hover) {
        hover.text_color(text).bg(fill).border_color(border);
      })
      .tooltip(widgets::tooltip_text(std::string(hint)))
      .child(widgets::icon(icon).size(px(16)));
}

}  // namespace

toolkit::Div& primary_button(std::string_view name, widgets::IconName icon, std::string_view hint,
                             const toolkit::App& app) {
  return console_icon_button(toolkit::ElementId(name), icon, hint, app);
}

toolkit::Div& primary_button_with(std::string_view name, std::uint64_t index,
                                  widgets::IconName icon, std::string_view hint,
                                  const toolkit::App& app) {
  return console_icon_button({name, index}, icon, hint, app);
}

}  // namespace kestrov_ide::kit
