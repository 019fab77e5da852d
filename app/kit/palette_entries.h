#pragma once

#include <cstddef>

// The palette entries the kit's builders paint with, by what they paint.
namespace kestrov_ide::kit::entry {

inline constexpr std::size_t SURFACE = 2;        // cards
inline constexpr std::size_t SOFT_GREY = 3;      // chips, caps, quiet fills; Neutral's soft
inline constexpr std::size_t TINT_GREY = 5;      // hairlines of chips and caps; Neutral's tint
inline constexpr std::size_t DIVIDER = 6;        // the line under a card's header
inline constexpr std::size_t TEXT = 7;           // titles and body text
inline constexpr std::size_t TEXT_GREY = 8;      // descriptions; Neutral's text
inline constexpr std::size_t MUTED_TEXT = 9;     // captions, labels, header icons
inline constexpr std::size_t ACCENT_DARK = 16;   // the accent of sheet icons, dark mode
inline constexpr std::size_t ACCENT_LIGHT = 17;  // the accent of sheet icons, light mode

}  // namespace kestrov_ide::kit::entry
