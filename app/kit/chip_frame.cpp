#include "app/kit/chip_frame.h"

#include "app/kit/palette.h"
#include "toolkit/element/style.h"

namespace kestrov_ide::kit {

toolkit::Div& chip_frame(std::string_view id, const toolkit::App& app) {
  using toolkit::px;
  using toolkit::rgba;
  const bool dark = theme_is_dark(app);
  // Lit from above: a dark line inside the top edge in light mode, a light one inside
  // the bottom edge in dark mode, over a soft drop shadow.
  const toolkit::BoxShadow edge =
      dark ? toolkit::BoxShadow{rgba(0xffffff, 0.085f), {0, 1}, 0, 0, true}
           : toolkit::BoxShadow{rgba(0x000000, 0.03f), {0, -1}, 0, 0, true};
  const toolkit::BoxShadow drop{
      rgba(0x000000, dark ? 0.28f : 0.07f), {0, 1}, dark ? 2.5f : 2.0f, 0, false};
  return toolkit::div()
      .id(id)
      .flex()
      .flex_row()
      .items_center()
      .h(px(28))
      .padding_x(px(10))
      .gap(px(6))
      .rounded(px(8))
      .border(1)
      .border_color(dark ? rgba(0xffffff, 0.075f) : rgba(0x000000, 0.08f))
      .bg(dark ? rgba(0xffffff, 0.055f) : rgba(0xffffff, 1))
      .shadow(edge)
      .shadow(drop)
      .text_size(px(12.5f))
      .font_weight(500)
      .text_color(rgb_to_hsla(dark ? 0xBABDC6 : 0x52525B));
}

}  // namespace kestrov_ide::kit
