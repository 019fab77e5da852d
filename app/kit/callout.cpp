#include "app/kit/callout.h"

#include <cstdint>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;
using widgets::IconName;

IconName tone_icon(Tone tone) {
  switch (tone) {
    case Tone::Ok:
      return IconName::CircleCheck;
    case Tone::Warn:
      return IconName::TriangleAlert;
    case Tone::Err:
      return IconName::CircleX;
    case Tone::Neutral:
    case Tone::Brand:
      break;
  }
  return IconName::Info;
}

// A byte past Brand (from a plugin, say) is Neutral.
Tone known(Tone tone) {
  return static_cast<std::uint8_t>(tone) > static_cast<std::uint8_t>(Tone::Brand) ? Tone::Neutral
                                                                                  : tone;
}

}  // namespace

toolkit::Div& callout(std::string_view text, Tone tone, const toolkit::App& app) {
  tone = known(tone);
  const toolkit::Hsla ink = tone_color(tone, app);
  // Quieter than a badge's fill, and see-through for Brand in both modes.
  const toolkit::Hsla fill =
      tone == Tone::Neutral ? palette_color(app, entry::SOFT_GREY) : ink.fade(0.07f);
  const toolkit::Hsla text_color = tone == Tone::Err ? ink : palette_color(app, entry::TEXT);
  // One line high, so the icon stays centred on the text's first line.
  toolkit::Div& icon_cell = toolkit::div().flex_none().h(px(20)).flex().items_center().child(
      widgets::icon(tone_icon(tone)).size(px(16)).text_color(ink));
  return toolkit::div()
      .flex()
      .flex_row()
      .items_start()
      .padding_x(px(12))
      .padding_y(px(10))
      .gap(px(10))
      .rounded(px(10))
      .bg(fill)
      .border(1)
      .border_color(tone_tint_color(tone, app))
      .text_size(px(14))
      .line_height(px(20))
      .child(icon_cell)
      .child(toolkit::div().flex_1().min_w(px(0)).text_color(text_color).child(text));
}

}  // namespace kestrov_ide::kit
