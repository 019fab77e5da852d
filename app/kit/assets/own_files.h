#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kestrov_ide::kit {

// A file the app carries in its own data: the icons it draws beyond the widget library's
// set, the two layers of the app mark and the provider logos.
struct OwnFile {
  std::string_view path;   // "icons/zap.svg", "brand/arms.svg", "providers/kimi.png"
  std::string_view bytes;  // in the program's static data
};

// Every own file, in byte order of the path.
std::span<const OwnFile> own_files();
// The bytes of the own file at exactly `path` (case-sensitive); none when it is not one.
std::optional<std::string_view> own_file(std::string_view path);

}  // namespace kestrov_ide::kit
