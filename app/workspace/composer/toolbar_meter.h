#pragma once

#include <memory>

#include "app/workspace/composer/toolbar_fit.h"
#include "toolkit/app/entity.h"
#include "toolkit/element/leaf_elements.h"

// The invisible element that measures the composer's toolbar for the next frame.
namespace kestrov_ide::workspace::composer {

// The toolbar's width as last measured, shared by the Workspace and its meter; the first
// frame fits whatever it starts with, and the meter corrects it one frame later.
using ToolbarWidthCell = std::shared_ptr<float>;

// Fills its parent and, once laid out, stores its width in `cell`. When the width moved
// by more than half a pixel and the toolbar would fit differently from `used`, it asks
// `workspace` to redraw.
toolkit::Canvas<bool>& composer_toolbar_meter(ComposerToolbarFit fit, ToolbarDensity used,
                                              ToolbarWidthCell cell, toolkit::EntityId workspace);

}  // namespace kestrov_ide::workspace::composer
