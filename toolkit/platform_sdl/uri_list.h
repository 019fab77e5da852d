#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::sdl {

// The file URI of an absolute local path, with every byte outside the unreserved
// characters and "/" percent-encoded ("/a b" → "file:///a%20b").
std::string file_uri(std::string_view path);
// The local path a file URI names ("file:///a", "file://localhost/a"); nothing for
// other schemes, other hosts and broken escapes.
std::optional<std::string> path_of_file_uri(std::string_view uri);

// text/uri-list: one URI a line, lines end in CR LF, "#" starts a comment.
std::string format_uri_list(const std::vector<std::string>& paths);
// The local paths of a uri-list (other URIs are left out).
std::vector<std::string> parse_uri_list(std::string_view text);

// x-special/gnome-copied-files: "copy" or "cut", then one file URI a line.
std::string format_copied_files(const std::vector<std::string>& paths);
std::vector<std::string> parse_copied_files(std::string_view text);

}  // namespace toolkit::sdl
