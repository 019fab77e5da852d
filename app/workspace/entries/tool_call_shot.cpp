#include "app/workspace/entries/tool_call_shot.h"

#include <filesystem>
#include <system_error>

#include "app/workspace/builders/file_url.h"
#include "app/workspace/entries/durations.h"
#include "app/workspace/entries/shared_builders.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

std::optional<std::string> tool_call_shot_path(
    const kestrov_ide_engine::timeline::TimelineItem::Tool& call, std::string_view entry_key) {
  if (call.image_path && !kestrov_kernel::trim_unicode(*call.image_path).empty())
    return *call.image_path;
  if (call.name == "preview_screenshot") return find_preview_shot(entry_key);
  return std::nullopt;
}

std::optional<std::string> shot_open_address(std::string_view path) {
  if (kestrov_kernel::first_invalid_utf8(path) || path.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::filesystem::path file(path);
  if (!file.is_absolute() || !is_image_path(path)) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return builders::file_url_from_path(file);
}

}  // namespace kestrov_ide::workspace::entries
