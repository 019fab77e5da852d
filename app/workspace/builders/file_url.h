#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::workspace::builders {

// The local path of a "file://" address: "file:///a/b" and "file://localhost/a/b" give
// "/a/b", with "%XX" escapes decoded. None for another scheme or host, for an address
// without an absolute path, and when the decoded path is not valid UTF-8 or holds a zero
// byte.
std::optional<std::filesystem::path> file_url_to_path(std::string_view url);
// The "file://" address of an absolute local path, every byte but letters, digits, "-._~"
// and "/" percent-encoded, so `file_url_to_path` reads back the same path.
std::string file_url_from_path(const std::filesystem::path& path);

}  // namespace kestrov_ide::workspace::builders
