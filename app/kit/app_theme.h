#pragma once

#include <string_view>

#include "app/kit/palette.h"
#include "toolkit/forward.h"
#include "widgets/theme/theme.h"

// The app's look on the widget library's theme: the palette's colours, the app's radii,
// text size and (when they loaded) its own fonts.
namespace kestrov_ide::kit {

// Writes the roles the app paints from `palette` (its dark variant's choices when
// `dark`); every other role keeps what `colors` holds.
void theme_from_palette(widgets::ThemeColors& colors, const Palette& palette, bool dark);

// Paints the installed theme with the palette of its mode, sets radii 8 and 10 px, text
// 13 px and the built-in fonts when they loaded, and notifies the theme's observers.
// From then on, a mode switch of the theme (following the desktop) paints it again.
void apply_app_theme(toolkit::App& app);

// The appearance setting: "dark" or "light" sets that mode; any other text, the empty
// one included, follows the window's system appearance. Then paints the app theme and
// redraws the window.
void apply_appearance(toolkit::Window& window, toolkit::App& app, std::string_view appearance);

}  // namespace kestrov_ide::kit
