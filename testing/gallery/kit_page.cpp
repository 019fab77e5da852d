#include "app/kit/palette.h"
#include "app/kit/tone.h"
#include "testing/gallery/gallery_page.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;
namespace kit = kestrov_ide::kit;

namespace {

AnyElement palette_strip(App& app) {
  Div& strip = div().flex().flex_row().flex_wrap().gap(px(6));
  for (int entry = 0; entry < 36; ++entry)
    strip.child(div().size(px(28)).rounded(px(6)).bg(kit::palette_color(app, entry)));
  return strip;
}

AnyElement tone_row(App& app) {
  Div& row = div().flex().flex_row().gap(px(8));
  for (auto tone :
       {kit::Tone::Neutral, kit::Tone::Ok, kit::Tone::Warn, kit::Tone::Err, kit::Tone::Brand}) {
    row.child(div()
                  .padding_x(px(10))
                  .padding_y(px(4))
                  .rounded(px(999))
                  .bg(kit::tone_soft_color(tone, app))
                  .text_color(kit::tone_color(tone, app))
                  .child("tone"));
  }
  return row;
}

}  // namespace

AnyElement kit_page(Window&, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .size_full()
      .flex()
      .flex_col()
      .gap(px(16))
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .child(palette_strip(app))
      .child(tone_row(app));
}

}  // namespace kestrov_gallery
