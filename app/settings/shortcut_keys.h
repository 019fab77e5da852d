#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "kernel/result.h"
#include "toolkit/input/keymap.h"

namespace kestrov_ide::settings {

// A stored keystroke text as this platform binds it: each "-"-separated piece that
// is exactly "secondary" (the platform's primary modifier) becomes "ctrl".
std::string custom_shortcut_keys(std::string_view keys);

// A user's shortcut bound to `action` everywhere (no key context). A keystroke text
// that does not parse gives the toolkit's parse error unchanged.
kestrov_kernel::Result<toolkit::KeyBinding, toolkit::KeyBindingError> bind_custom_shortcut(
    std::string_view keys, toolkit::BoxedAction action);

}  // namespace kestrov_ide::settings
