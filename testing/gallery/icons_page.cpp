#include "testing/gallery/gallery_page.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;

AnyElement icons_page(Window&, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .size_full()
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .child("icons");
}

}  // namespace kestrov_gallery
