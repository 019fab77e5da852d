#pragma once

#include <string_view>

#include "toolkit/element/leaf_elements.h"
#include "widgets/icons/icon_name.h"

namespace widgets {

// An icon of the library, drawn from its asset "icons/{}.svg". It fills its container and
// takes the container's text colour, so the container sizes and tints it; the caller may
// still size it itself. A byte that names no icon draws nothing (logged once).
toolkit::Svg& icon(IconName name);

// An icon by file name ("git-branch"), drawn from "icons/{name}.svg" of whatever asset
// source the app serves, so the app's own icons are reached too. Sized and tinted like
// `icon`; an empty name draws nothing (logged once); a name no source serves draws
// nothing either (the renderer logs the missing asset once).
toolkit::Svg& svg_icon(std::string_view name);

}  // namespace widgets
