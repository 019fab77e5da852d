#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/element/element.h"
#include "toolkit/error.h"
#include "toolkit/forward.h"
#include "toolkit/window/window_options.h"

namespace kestrov_ide::workspace {

// The quick-ask bar's view. It shows nothing yet: its prompt and answer come with voice
// and quick ask.
struct VovozUra {
  // The project folder's display name, which its prompt names; none without a folder.
  std::optional<std::string> folder_name;

  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<VovozUra>& cx);
};

// Where the quick-ask bar opens: 640 x 64 px, centred across the display with its top at
// 28 % of the display's height, high enough to stay clear of the windows below it.
toolkit::Bounds quick_ask_bounds(std::optional<toolkit::Bounds> display);

// The quick-ask bar: at `quick_ask_bounds` of the primary display, floating above other
// windows, without decorations.
toolkit::WindowOptions quick_ask_window_options(toolkit::App& app);

// Opens the quick-ask bar in the stored appearance.
std::expected<toolkit::WindowHandle<VovozUra>, toolkit::AppError> open_quick_ask_window(
    toolkit::App& app, const toolkit::WindowOptions& options, std::string_view appearance,
    std::optional<std::string> folder_name);

}  // namespace kestrov_ide::workspace
