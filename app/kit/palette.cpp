#include "app/kit/palette.h"

#include <algorithm>
#include <cmath>

#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {

toolkit::Hsla rgb_to_hsla(std::uint32_t rgb) {
  const float r = static_cast<float>((rgb >> 16) & 0xff) / 255.0f;
  const float g = static_cast<float>((rgb >> 8) & 0xff) / 255.0f;
  const float b = static_cast<float>(rgb & 0xff) / 255.0f;
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  const float l = (max + min) * 0.5f;
  const float d = max - min;

  float s = 0;
  if (l != 0.0f && l != 1.0f) s = l < 0.5f ? d / (2.0f * l) : d / (2.0f - 2.0f * l);

  float h = 0;
  if (d != 0.0f) {
    // Ties go to red, then green.
    if (max == r) {
      h = std::fmod((g - b) / d, 6.0f);
      if (h < 0) h += 6.0f;
    } else if (max == g) {
      h = (b - r) / d + 2.0f;
    } else {
      h = (r - g) / d + 4.0f;
    }
    h /= 6.0f;
  }
  return {h, s, l, 1.0f};
}

bool theme_is_dark(const toolkit::App& app) {
  return widgets::is_dark(app);
}

const Palette& current_palette(const toolkit::App& app) {
  return theme_is_dark(app) ? DARK_PALETTE : LIGHT_PALETTE;
}

toolkit::Hsla palette_color(const toolkit::App& app, std::size_t entry, float alpha) {
  if (entry >= PALETTE_SIZE) return toolkit::transparent_black();
  return rgb_to_hsla(current_palette(app)[entry]).fade(alpha);
}

}  // namespace kestrov_ide::kit
