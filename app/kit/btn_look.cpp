#include "app/kit/btn_look.h"

#include "app/kit/palette.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::Hsla;

Hsla hex(std::uint32_t rgb, float alpha = 1) {
  return rgb_to_hsla(rgb).fade(alpha);
}
Hsla black(float alpha) {
  return {0, 0, 0, alpha};
}
Hsla white(float alpha) {
  return {0, 0, 1, alpha};
}

constexpr std::uint32_t BRAND = 0x3B5BFD;
constexpr std::uint32_t BRAND_DARK = 0x5B7AFF;
constexpr std::uint32_t BRAND_TEXT = 0x2A45D8;
constexpr std::uint32_t BRAND_TEXT_DARK = 0xA9B8FF;
constexpr std::uint32_t RED = 0xAD1F1F;
constexpr std::uint32_t RED_DARK = 0xF87171;
constexpr std::uint32_t SOLID_RED = 0xDC2626;

BtnColors selected_colors(BtnVariant variant, bool dark) {
  if (variant == BtnVariant::Secondary) {
    return dark
               ? BtnColors{hex(BRAND_DARK, 0.16f), hex(BRAND_DARK, 0.24f), hex(BRAND_DARK, 0.30f),
                           hex(BRAND_TEXT_DARK),   hex(BRAND_TEXT_DARK),   hex(BRAND_DARK, 0.38f),
                           hex(BRAND_DARK, 0.52f)}
               : BtnColors{hex(BRAND, 0.11f), hex(BRAND, 0.16f), hex(BRAND, 0.22f), hex(BRAND_TEXT),
                           hex(BRAND_TEXT),   hex(BRAND, 0.32f), hex(BRAND, 0.45f)};
  }
  return dark ? BtnColors{hex(BRAND_DARK, 0.16f), hex(BRAND_DARK, 0.24f), hex(BRAND_DARK, 0.30f),
                          hex(BRAND_TEXT_DARK),   hex(BRAND_TEXT_DARK),   hex(BRAND_DARK, 0.34f),
                          hex(BRAND_DARK, 0.48f)}
              : BtnColors{hex(BRAND, 0.11f), hex(BRAND, 0.17f), hex(BRAND, 0.23f), hex(BRAND_TEXT),
                          hex(BRAND_TEXT),   hex(BRAND, 0.28f), hex(BRAND, 0.40f)};
}

BtnColors plain_colors(BtnVariant variant, bool dark) {
  switch (variant) {
    case BtnVariant::Primary:
      return dark ? BtnColors{hex(0x4666FF), hex(0x5775FF), hex(0x3652E0), white(1),
                              white(1),      white(0.18f),  white(0.28f)}
                  : BtnColors{hex(0x3B5BFD), hex(0x2E4EE8),        hex(0x243EC8),       white(1),
                              white(1),      hex(0x243EC8, 0.35f), hex(0x1F36B0, 0.45f)};
    case BtnVariant::Soft:
      return dark
                 ? BtnColors{hex(BRAND_DARK, 0.15f), hex(BRAND_DARK, 0.24f), hex(BRAND_DARK, 0.32f),
                             hex(BRAND_TEXT_DARK),   hex(0xC7D4FF),          hex(BRAND_DARK, 0.30f),
                             hex(BRAND_DARK, 0.48f)}
                 : BtnColors{hex(BRAND, 0.10f), hex(BRAND, 0.16f), hex(BRAND, 0.22f),
                             hex(BRAND_TEXT),   hex(BRAND_TEXT),   hex(BRAND, 0.26f),
                             hex(BRAND, 0.40f)};
    case BtnVariant::Ghost:
      return dark ? BtnColors{white(0),      white(0.085f), white(0.13f), hex(0xBABDC6),
                              hex(0xF4F4F6), white(0),      white(0.10f)}
                  : BtnColors{black(0),      black(0.055f), black(0.095f), hex(0x52525B),
                              hex(0x09090B), black(0),      black(0.07f)};
    case BtnVariant::Danger:
      return dark ? BtnColors{hex(RED_DARK, 0.13f), hex(RED_DARK, 0.22f), hex(RED_DARK, 0.30f),
                              hex(RED_DARK),        hex(0xFCA5A5),        hex(RED_DARK, 0.34f),
                              hex(RED_DARK, 0.56f)}
                  : BtnColors{hex(RED, 0.09f), hex(RED, 0.16f), hex(RED, 0.22f), hex(RED),
                              hex(0x991B1B),   hex(RED, 0.30f), hex(RED, 0.48f)};
    case BtnVariant::DangerSolid:
      return BtnColors{hex(SOLID_RED), hex(0xEF4444), hex(0xB91C1C),
                       white(1),       white(1),      white(dark ? 0.18f : 0.12f),
                       white(0.28f)};
    case BtnVariant::Secondary:
      break;
  }
  return dark ? BtnColors{white(0.065f), white(0.115f), white(0.045f), hex(0xF4F4F6),
                          white(1),      white(0.12f),  white(0.22f)}
              : BtnColors{white(1),      hex(0xF6F7FA), hex(0xEDEFF4), hex(0x09090B),
                          hex(0x09090B), black(0.11f),  black(0.19f)};
}

bool solid(BtnVariant variant) {
  return variant == BtnVariant::Primary || variant == BtnVariant::DangerSolid;
}

}  // namespace

BtnMetrics btn_metrics(BtnSize size) {
  switch (size) {
    case BtnSize::Small:
      return {24, 6.5f, 12.5f, 4.5f, 8, 14, 12};
    case BtnSize::Medium:
      return {28, 8, 13, 5.5f, 11, 16, 12};
    case BtnSize::Large:
      break;
  }
  return {34, 9, 14, 6.5f, 14, 16, 16};
}

bool btn_dims_when_disabled(BtnVariant variant) {
  return !solid(variant);
}

BtnColors btn_colors(BtnVariant variant, bool dark, bool selected, bool disabled) {
  if (disabled && solid(variant)) {
    const Hsla background = dark ? white(0.065f) : black(0.06f);
    const Hsla text = hex(dark ? 0xA0A4AE : 0x65656D);
    const Hsla border = dark ? white(0.09f) : black(0.08f);
    return {background, background, background, text, text, border, border};
  }
  if (selected && (variant == BtnVariant::Secondary || variant == BtnVariant::Ghost)) {
    return selected_colors(variant, dark);
  }
  return plain_colors(variant, dark);
}

std::vector<toolkit::BoxShadow> btn_shadows(BtnVariant variant, bool dark, bool disabled) {
  if (disabled) return {};
  switch (variant) {
    case BtnVariant::Primary:
      // Stronger in dark mode, like every other shadow of the app.
      return {{white(dark ? 0.24f : 0.26f), {0, 1}, 0, 0, true},
              {black(dark ? 0.34f : 0.14f), {0, 1}, 2, 0, false},
              {hex(BRAND, dark ? 0.28f : 0.22f), {0, 2}, 8, -1, false}};
    case BtnVariant::Secondary:
      if (dark)
        return {{white(0.085f), {0, 1}, 0, 0, true}, {black(0.28f), {0, 1}, 2.5f, 0, false}};
      return {{black(0.03f), {0, -1}, 0, 0, true}, {black(0.07f), {0, 1}, 2, 0, false}};
    case BtnVariant::DangerSolid:
      return {{white(0.22f), {0, 1}, 0, 0, true},
              {hex(SOLID_RED, dark ? 0.32f : 0.22f), {0, 2}, 7, -1, false}};
    case BtnVariant::Soft:
    case BtnVariant::Ghost:
    case BtnVariant::Danger:
      break;
  }
  return {};
}

}  // namespace kestrov_ide::kit
