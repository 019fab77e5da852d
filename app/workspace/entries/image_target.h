#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the image card hands to the desktop: never an address or file the core made up.
namespace kestrov_ide::workspace::entries {

// Whether `path` names an existing regular file (a failing look counts as no).
bool is_existing_file(std::string_view path);

// The target the Open button of an image passes on: an http(s) address as it is, or the
// path of an existing local image file; nothing for anything else (other schemes, a
// missing file, a folder, a file that is not an image).
std::optional<std::string> image_open_target(std::string_view source);

// "Image file is no longer on disk ({path})".
std::string missing_image_text(std::string_view path);

// The title of an image card: the part after the last "/" or "\", or none when that is
// empty.
std::optional<std::string_view> image_title(std::string_view path);

}  // namespace kestrov_ide::workspace::entries
