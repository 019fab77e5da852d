#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit::sdl {

// text/uri-list: one URI a line, lines end in CR LF, "#" starts a comment.
std::string format_uri_list(const std::vector<std::string>& paths);
// The local paths of a uri-list (other URIs are left out).
std::vector<std::string> parse_uri_list(std::string_view text);

// x-special/gnome-copied-files: "copy" or "cut", then one file URI a line.
std::string format_copied_files(const std::vector<std::string>& paths);
std::vector<std::string> parse_copied_files(std::string_view text);

}  // namespace toolkit::sdl
