#include "toolkit/platform_sdl/uri_list.h"

#include <utility>

#include "kernel/text.h"
#include "toolkit/platform_linux/file_uri.h"

namespace toolkit::sdl {

using kestrov_kernel::for_each_line;
using platform_linux::file_uri;
using platform_linux::path_of_file_uri;

std::string format_uri_list(const std::vector<std::string>& paths) {
  std::string text;
  for (const auto& path : paths) text += file_uri(path) + "\r\n";
  return text;
}

std::vector<std::string> parse_uri_list(std::string_view text) {
  std::vector<std::string> paths;
  for_each_line(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    if (auto path = path_of_file_uri(line)) paths.push_back(std::move(*path));
  });
  return paths;
}

std::string format_copied_files(const std::vector<std::string>& paths) {
  std::string text = "copy";
  for (const auto& path : paths) text += "\n" + file_uri(path);
  return text;
}

std::vector<std::string> parse_copied_files(std::string_view text) {
  std::vector<std::string> paths;
  bool first = true;
  for_each_line(text, [&](std::string_view line) {
    if (std::exchange(first, false) && (line == "copy" || line == "cut")) return;
    if (auto path = path_of_file_uri(line)) paths.push_back(std::move(*path));
  });
  return paths;
}

}  // namespace toolkit::sdl
