#include "app/workspace/entries/image_target.h"

#include <filesystem>
#include <system_error>

#include "app/workspace/entries/shared_builders.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

bool is_existing_file(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error) && !error;
}

std::optional<std::string> image_open_target(std::string_view source) {
  const std::string lower = kestrov_kernel::ascii_lower(source.substr(0, 8));
  if (lower.starts_with("http://") || lower.starts_with("https://")) {
    // An address with a line break or a space in it is no address.
    if (source.find_first_of(" \t\r\n") != std::string_view::npos) return std::nullopt;
    return std::string(source);
  }
  if (!is_image_path(source) || !is_existing_file(source)) return std::nullopt;
  return std::string(source);
}

std::optional<std::string_view> image_title(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::string_view title =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  if (title.empty()) return std::nullopt;
  return title;
}

}  // namespace kestrov_ide::workspace::entries
