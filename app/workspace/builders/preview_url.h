#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::workspace::builders {

// What was typed in the preview's address field made into an address to open: a port
// ("5173", ":5173") is one on this computer, an absolute path a local file, a host with an
// optional port and path an http address, and a full http, https or file address stays as
// it is. None for anything else (blank, spaces inside, another scheme, a bad port).
std::optional<std::string> normalize_preview_url(std::string_view typed);

}  // namespace kestrov_ide::workspace::builders
