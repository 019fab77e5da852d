#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit::platform_linux {

// The address checks before the desktop is asked to open something: only web pages
// (http, https), mail (mailto) and local files (file) are handed on, so that text from
// a session or a page cannot start other handlers of the desktop.
std::expected<void, std::string> check_openable_url(std::string_view url);

// The scheme of `url` in lower case; empty when the text has none.
std::string url_scheme(std::string_view url);

// "file://" address of an absolute path, with the characters escaped that need it.
std::string file_uri(const std::filesystem::path& path);
// The local path of a "file://" address; an error for other addresses.
std::expected<std::filesystem::path, std::string> path_from_file_uri(const std::string& uri);

}  // namespace toolkit::platform_linux
