#pragma once

#include <string_view>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"

namespace kestrov_ide::kit {

// The frame of the window's small status chips: a rounded, bordered row 28 px high with
// a secondary button's two shadows and grey 12.5-px text that its children inherit. It
// has the id `id` and no behaviour of its own; the caller adds the children.
toolkit::Div& chip_frame(std::string_view id, const toolkit::App& app);

}  // namespace kestrov_ide::kit
