#include "app/workspace/composer/popup_look.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace::composer {

using kit::palette_color;
using toolkit::px;
namespace entry = kit::entry;

toolkit::Div& popup_panel(float gap, const toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_col()
      .gap(px(gap))
      .padding(px(6))
      .rounded(px(10))
      .border(1)
      .border_color(palette_color(app, entry::TINT_GREY))
      .bg(palette_color(app, entry::SURFACE))
      .shadow(toolkit::BoxShadow{toolkit::rgba(0x000000, 0.1f), {0, 1}, 3, 0})
      .shadow(toolkit::BoxShadow{toolkit::rgba(0x000000, 0.1f), {0, 1}, 2, -1});
}

toolkit::Div& popup_heading(const toolkit::App& app) {
  return toolkit::div()
      .padding_top(px(5))
      .padding_bottom(px(2))
      .padding_x(px(8))
      .text_size(px(11.5f))
      .font_weight(500)
      .text_color(palette_color(app, entry::MUTED_TEXT));
}

toolkit::Div& popup_line() {
  return toolkit::div().flex().flex_row().items_center().gap(px(8)).padding_y(px(5)).padding_x(
      px(8));
}

toolkit::Div& popup_row(std::size_t row, bool highlighted, toolkit::Hsla highlight,
                        const PopupRowHandlers& handlers, const toolkit::App& app) {
  toolkit::Div& element = popup_line().rounded(px(6)).cursor_pointer();
  if (highlighted) {
    element.bg(highlight);
  } else {
    const toolkit::Hsla quiet = palette_color(app, entry::SOFT_GREY);
    element.hover([quiet](toolkit::StyleRefinement& style) { style.bg(quiet); });
  }
  element
      .on_mouse_move([hover = handlers.hover, row](const toolkit::MouseEvent&,
                                                   toolkit::Window& window,
                                                   toolkit::App& app) { hover(row, window, app); })
      .on_mouse_down(
          toolkit::MouseButton::Left,
          [press = handlers.press, row](const toolkit::MouseEvent&, toolkit::Window& window,
                                        toolkit::App& app) { press(row, window, app); });
  return element;
}

}  // namespace kestrov_ide::workspace::composer
