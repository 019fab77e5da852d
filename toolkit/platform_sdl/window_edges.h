#pragma once

#include <optional>

#include "toolkit/geometry.h"
#include "toolkit/window/platform.h"

namespace toolkit::sdl {

// How far into a window without the platform's frame its edges resize it.
inline constexpr float RESIZE_EDGE = 6;
// Corners take this much of each side, so that they are easy to grab.
inline constexpr float RESIZE_CORNER = 16;

// The resize edge or corner at `point` of a window of `size`; nothing inside.
std::optional<WindowArea> resize_area(Point point, Size size);

}  // namespace toolkit::sdl
