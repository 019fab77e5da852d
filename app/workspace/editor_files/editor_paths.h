#pragma once

#include <filesystem>
#include <optional>
#include <string>

// How the window treats a file path before it reads the file.
namespace kestrov_ide::workspace::editor_files {

// The files the workbench shows as a document instead of opening them in an editor.
enum class PreviewKind { Image, Pdf, Docx, Audio };

// The preview kind of a path by its extension (any case): image (png, jpg, jpeg, gif, bmp,
// tif, tiff, webp, ico), pdf, docx, audio (mp3, wav, m4a, aac, ogg, oga, aif, aiff, flac,
// opus). None otherwise, and for names without an extension (".png" is a hidden file).
std::optional<PreviewKind> preview_kind_for_path(const std::filesystem::path& path);

// `path` (relative paths taken inside `folder`) without "." and ".." steps; none when it is
// empty or leaves `folder`. The path is not followed through links: a link inside the
// folder stays a path inside it.
std::optional<std::filesystem::path> resolve_under_folder(const std::filesystem::path& folder,
                                                          const std::filesystem::path& path);

// What tabs and prompts show for an open file: the path relative to `folder` when it lies
// under it, else the path as given.
std::string editor_file_title(const std::filesystem::path& path,
                              const std::optional<std::filesystem::path>& folder);

}  // namespace kestrov_ide::workspace::editor_files
