#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/color.h"
#include "toolkit/forward.h"

// The terminal panel's eleven colours, which the kit's console icon buttons, the code
// blocks of answers and the command entries share; light and dark tables, 0x00RRGGBB.
namespace kestrov_ide::kit {

inline constexpr std::size_t CONSOLE_PALETTE_SIZE = 11;
using ConsolePalette = std::array<std::uint32_t, CONSOLE_PALETTE_SIZE>;

// 0 panel background, 1 selected tab, 2 header border and hovered tab, 3 hover fill,
// 4 hover border, 5 quiet text (used at 0.7), 6 strong text, 7 link, 8 success,
// 9 warning, 10 danger.
inline constexpr ConsolePalette LIGHT_CONSOLE_PALETTE = {
    0xFFFFFF, 0xF4F4F5, 0xE4E4E7, 0xE4E4E7, 0xE4E4E7, 0x09090B,
    0x09090B, 0x2A45D8, 0x0F6A35, 0x954306, 0xAD1F1F,
};
inline constexpr ConsolePalette DARK_CONSOLE_PALETTE = {
    0x09090B, 0x18181B, 0x27272A, 0x27272A, 0x3F3F46, 0xD4D4D8,
    0xFFFFFF, 0x53EAFD, 0x5EE9B5, 0xFFD230, 0xFFA1AD,
};

// The table of the theme's mode now; never cached.
const ConsolePalette& console_palette(const toolkit::App& app);
// Entry `entry` of that table at `alpha`; an entry past the table is transparent.
toolkit::Hsla console_color(const toolkit::App& app, std::size_t entry, float alpha = 1);

}  // namespace kestrov_ide::kit
