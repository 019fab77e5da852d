#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit::platform_linux {

// The file URI of an absolute local path, with every byte outside the unreserved
// characters and "/" percent-encoded ("/a b" → "file:///a%20b").
std::string file_uri(std::string_view path);
// The local path a file URI names ("file:///a", "file://localhost/a"); nothing for
// other schemes, other hosts and broken escapes.
std::optional<std::string> path_of_file_uri(std::string_view uri);

}  // namespace toolkit::platform_linux
