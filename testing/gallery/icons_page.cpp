#include "testing/gallery/gallery_page.h"
#include "widgets/icons/icon.h"
#include "widgets/icons/icon_name.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;

AnyElement icons_page(Window&, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  Div& grid = div().w_full().flex().flex_row().flex_wrap().gap(px(4));
  for (std::size_t number = 0; number < widgets::ICON_COUNT; ++number) {
    auto name = widgets::ICON_NAMES[number];
    grid.child(div()
                   .w(px(124))
                   .h(px(54))
                   .flex()
                   .flex_col()
                   .items_center()
                   .justify_center()
                   .gap(px(4))
                   .rounded(px(6))
                   .bg(theme.colors.muted_background)
                   .child(div().size(px(18)).child(widgets::svg_icon(name)))
                   .child(div()
                              .text_size(px(10))
                              .text_color(theme.colors.muted_text)
                              .child(std::string(name))));
  }
  return div()
      .size_full()
      .padding(px(16))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .text_size(px(theme.font_size))
      .child(grid);
}

}  // namespace kestrov_gallery
