#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "toolkit/platform_linux/desktop_error.h"

namespace toolkit::platform_linux {

// The address checks before the desktop is asked to open something: only web pages
// (http, https), mail (mailto) and local files (file) are handed on, so that text from
// a session or a page cannot start other handlers of the desktop.
std::expected<void, DesktopError> check_openable_url(std::string_view url);

// The scheme of `url` in lower case; empty when the text has none.
std::string url_scheme(std::string_view url);

}  // namespace toolkit::platform_linux
