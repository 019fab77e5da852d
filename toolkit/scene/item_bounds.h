#pragma once

#include <optional>

#include "toolkit/scene/display_list.h"

namespace toolkit {

// A box (logical pixels) holding every pixel `item` can paint, before clips: glyphs
// by their font size, shadows with their blur, strokes with their joins. None for the
// items that paint nothing themselves (clips and opacity layers).
std::optional<Bounds> painted_bounds(const DisplayItem& item);

}  // namespace toolkit
