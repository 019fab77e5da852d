#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/color.h"
#include "toolkit/forward.h"

// The app's 36 colours, in a light and a dark variant, stored as 0x00RRGGBB. The widget
// library's theme is painted from them (app_theme.h), and the kit's builders read them
// by entry; the variant is the theme's mode at the call, never cached.
namespace kestrov_ide::kit {

inline constexpr std::size_t PALETTE_SIZE = 36;
using Palette = std::array<std::uint32_t, PALETTE_SIZE>;

// 0 window, 1 status bar, 2 raised, 3 accent, 4 pressed, 5-6 surfaces, 7 text,
// 8 secondary text, 9 tertiary text, 10 window, 11-21 brand scale, 22 brand accent,
// 23 on brand, 24/25 success, 26/27 warning, 28/29 danger, 30/31 info, 32 input border,
// 33 side panel accent, 34 surface, 35 selected row.
inline constexpr Palette LIGHT_PALETTE = {
    0xFAFAFA, 0xF4F4F5, 0xFFFFFF, 0xF4F4F5, 0xE4E4E7, 0xE4E4E7, 0xECECEF, 0x09090B, 0x52525B,
    0x65656D, 0xFAFAFA, 0xF0F3FF, 0xE1E7FF, 0xC7D2FF, 0xA3B3FF, 0x7D8FFF, 0x4A67FE, 0x3B5BFD,
    0x2A45D8, 0x2338AD, 0x1F3189, 0x141D52, 0x2A45D8, 0xFFFFFF, 0x0F6A35, 0xFFFFFF, 0x954306,
    0xFFFFFF, 0xAD1F1F, 0xFFFFFF, 0x0369A1, 0xFFFFFF, 0x8C8C95, 0xECECEF, 0xFFFFFF, 0xF0F3FF,
};
inline constexpr Palette DARK_PALETTE = {
    0x0D0E10, 0x121316, 0x17181B, 0x1F2125, 0x292B31, 0x30323A, 0x25272C, 0xF4F4F6, 0xBABDC6,
    0xA0A4AE, 0x0D0E10, 0x151A33, 0x1E2649, 0x3A4FB8, 0x5D76E8, 0x7D93FF, 0x8AA2FF, 0x6D8BFF,
    0xA9B8FF, 0x3A4FB8, 0x26357A, 0x0D1124, 0xA9B8FF, 0x0A0B14, 0x4ADE80, 0x09090B, 0xFBBF24,
    0x09090B, 0xF87171, 0x09090B, 0x38BDF8, 0x09090B, 0x6C6F78, 0x272A30, 0x30323A, 0x1E2649,
};

// 0x00RRGGBB as hue, saturation, lightness, alpha 1; the top byte is ignored. Computed
// in 32-bit floats so every caller gets the very same colour for an entry.
toolkit::Hsla rgb_to_hsla(std::uint32_t rgb);

// Whether the widget library's theme is dark now.
bool theme_is_dark(const toolkit::App& app);
// The variant of the theme's mode now.
const Palette& current_palette(const toolkit::App& app);
// Entry `entry` of the current variant at `alpha`; an entry past the table is
// transparent (nothing is drawn).
toolkit::Hsla palette_color(const toolkit::App& app, std::size_t entry, float alpha = 1);

}  // namespace kestrov_ide::kit
