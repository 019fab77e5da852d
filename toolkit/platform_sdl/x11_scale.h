#pragma once

#include <optional>
#include <string_view>

namespace toolkit::sdl {

// The Xft.dpi value of an X resource database text ("Xft.dpi:\t192"), the DPI the
// desktop asks fonts to be drawn at; nothing when it is missing or not a number.
std::optional<float> xft_dpi(std::string_view resources);

// The scale factor windows are drawn at on X11, where the window system has none of
// its own: GDK_SCALE (a whole number) when the desktop sets it, else Xft.dpi / 96,
// rounded to a quarter and kept between 1 and 4.
float x11_scale_factor(std::optional<std::string_view> gdk_scale, std::optional<float> dpi);

}  // namespace toolkit::sdl
