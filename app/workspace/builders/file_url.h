#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kestrov_ide::workspace::builders {

// The local path of a "file://" address: "file:///a/b" and "file://localhost/a/b" give
// "/a/b", with "%XX" escapes decoded. None for another scheme or host, for an address
// without an absolute path, and when the decoded path is not valid UTF-8 or holds a zero
// byte.
std::optional<std::filesystem::path> file_url_to_path(std::string_view url);

}  // namespace kestrov_ide::workspace::builders
