#pragma once

#include <optional>
#include <string_view>

#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"
#include "widgets/icons/icon_name.h"

// How full pages open, what an empty list shows in its place, and the dot that marks a
// row's state.
namespace kestrov_ide::kit {

// A page's 22-px title, with a 14-px explanatory sentence under it when given.
toolkit::Div& page_title(std::string_view title, std::optional<std::string_view> description,
                         const toolkit::App& app);

// A page title with `action` (a box the page built, or a button) at the right of the
// title. A long title shrinks and wraps; the action keeps its width.
toolkit::Div& page_header(std::string_view title, std::optional<std::string_view> description,
                          toolkit::AnyElement action, const toolkit::App& app);

// The block shown where a list has nothing to show: a dashed frame holding an icon on a
// small tile, the title, and a centred description when given.
toolkit::Div& empty_state(widgets::IconName icon, std::string_view title,
                          std::optional<std::string_view> description, const toolkit::App& app);

// A 7-px disc of `color`, used unchanged: a tone's colour or the caller's own. It keeps
// its size in a row, and its room even when fully transparent.
toolkit::Div& status_dot(toolkit::Hsla color);

}  // namespace kestrov_ide::kit
