#pragma once

#include <expected>
#include <string_view>

#include "toolkit/element/element.h"
#include "toolkit/error.h"
#include "toolkit/forward.h"
#include "toolkit/window/window_options.h"

namespace kestrov_ide::workspace {

// The quick-ask bar's view. It shows nothing yet: its prompt and answer come with voice
// and quick ask.
struct VovozUra {
  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<VovozUra>& cx);
};

// The quick-ask bar: 640 x 64 px, floating above other windows, without decorations,
// centred on the primary display.
toolkit::WindowOptions quick_ask_window_options(toolkit::App& app);

// Opens the quick-ask bar in the stored appearance.
std::expected<toolkit::WindowHandle<VovozUra>, toolkit::AppError> open_quick_ask_window(
    toolkit::App& app, std::string_view appearance);

}  // namespace kestrov_ide::workspace
