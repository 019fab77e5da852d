#pragma once

#include "toolkit/element/div.h"
#include "toolkit/forward.h"

namespace kestrov_ide::kit {

// The product mark at `size` px: a dark tile with rounded corners (14 of 64 units) and
// two layers drawn over it, a light chevron ("brand/arms.svg") and a green block cursor
// ("brand/cursor.svg"). Its colours are the same in both modes; only the dark mode adds
// a hairline border so the tile stands off a dark window.
toolkit::Div& brand_mark(float size, const toolkit::App& app);

}  // namespace kestrov_ide::kit
