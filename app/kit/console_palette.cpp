#include "app/kit/console_palette.h"

#include "app/kit/palette.h"

namespace kestrov_ide::kit {

const ConsolePalette& console_palette(const toolkit::App& app) {
  return theme_is_dark(app) ? DARK_CONSOLE_PALETTE : LIGHT_CONSOLE_PALETTE;
}

toolkit::Hsla console_color(const toolkit::App& app, std::size_t entry, float alpha) {
  if (entry >= CONSOLE_PALETTE_SIZE) return toolkit::transparent_black();
  return rgb_to_hsla(console_palette(app)[entry]).fade(alpha);
}

}  // namespace kestrov_ide::kit
