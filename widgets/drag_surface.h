#pragma once

#include <optional>

#include "toolkit/element/anchored.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"
#include "toolkit/window/platform.h"

namespace widgets {

// A clear surface over the whole window, drawn while a widget follows a drag (a
// scrollbar's thumb, a pane's edge): the pointer's moves and the release reach `move`
// and `release` wherever the pointer goes in the window, nothing below lights up, and
// the cursor stays `cursor`.
toolkit::Anchored& drag_surface(const toolkit::Window& window, toolkit::MouseHandler move,
                                toolkit::MouseHandler release,
                                std::optional<toolkit::CursorStyle> cursor = std::nullopt);

}  // namespace widgets
