#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide::settings {

// A stored keystroke text as this platform binds it: each "-"-separated piece that
// is exactly "secondary" (the platform's primary modifier) becomes "ctrl".
std::string custom_shortcut_keys(std::string_view keys);

}  // namespace kestrov_ide::settings
