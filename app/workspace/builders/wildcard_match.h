#pragma once

#include <string_view>

namespace kestrov_ide::workspace::builders {

// Whether all of `text` matches all of `pattern`, character by character (not byte by
// byte): "?" is any one character, "*" any run of characters, none included; every other
// character stands for itself, case and all. There are no classes and no escapes.
bool wildcard_match(std::string_view pattern, std::string_view text);

}  // namespace kestrov_ide::workspace::builders
