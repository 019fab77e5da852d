#include "app/workspace/editor_files/editor_paths.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kernel/text.h"

namespace kestrov_ide::workspace::editor_files {
namespace {

namespace fs = std::filesystem;

// The extension of the last component in lower case; empty when it has none.
std::string lower_extension(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name == "..") return {};
  return kestrov_kernel::ascii_lower(std::string_view(name).substr(dot + 1));
}

bool one_of(std::string_view extension, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, extension) != names.end();
}

// Whether `path` starts with every component of `folder`.
bool lies_under(const fs::path& path, const fs::path& folder) {
  auto [folder_end, path_at] = std::ranges::mismatch(folder, path);
  (void)path_at;
  return folder_end == folder.end();
}

}  // namespace

std::optional<PreviewKind> preview_kind_for_path(const fs::path& path) {
  const std::string extension = lower_extension(path);
  if (extension.empty()) return std::nullopt;
  if (one_of(extension, {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp", "ico"}))
    return PreviewKind::Image;
  if (extension == "pdf") return PreviewKind::Pdf;
  if (extension == "docx") return PreviewKind::Docx;
  if (one_of(extension, {"mp3", "wav", "m4a", "aac", "ogg", "oga", "aif", "aiff", "flac", "opus"}))
    return PreviewKind::Audio;
  return std::nullopt;
}

std::optional<fs::path> resolve_under_folder(const fs::path& folder, const fs::path& path) {
  if (path.empty() || folder.empty()) return std::nullopt;
  const fs::path base = folder.lexically_normal();
  fs::path resolved = (base / path).lexically_normal();
  // A trailing separator leaves an empty last component behind.
  if (!resolved.has_filename()) resolved = resolved.parent_path();
  fs::path root = base;
  if (!root.has_filename()) root = root.parent_path();
  if (resolved == root || !lies_under(resolved, root)) return std::nullopt;
  return resolved;
}

std::string editor_file_title(const fs::path& path, const std::optional<fs::path>& folder) {
  if (!folder) return path.string();
  fs::path root = folder->lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  const fs::path file = path.lexically_normal();
  if (file == root || !lies_under(file, root)) return path.string();
  return file.lexically_relative(root).string();
}

}  // namespace kestrov_ide::workspace::editor_files
