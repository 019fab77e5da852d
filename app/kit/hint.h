#pragma once

#include <string>

#include "toolkit/element/interactivity.h"

// The hint a kit control shows when the pointer rests on it: a small bubble in the
// theme's tooltip colours, found in tests under the id "tooltip".
namespace kestrov_ide::kit {

toolkit::TooltipBuilder hint_tooltip(std::string text);

}  // namespace kestrov_ide::kit
