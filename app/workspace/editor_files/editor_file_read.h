#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

// Reading a file from disk for the code editor.
namespace kestrov_ide::workspace::editor_files {

// Files larger than this many bytes are not read for the editor.
inline constexpr std::uintmax_t EDITOR_MAX_BYTES = 20 * 1024 * 1024;
// A NUL byte among this many first bytes makes a file binary.
inline constexpr std::size_t BINARY_PROBE_BYTES = 8192;

struct EditorText {
  std::string content;
  // Longer than the editor edits (widgets::EDITABLE_BYTES): it opens read-only.
  bool large = false;
};
struct EditorFileTooLarge {
  std::uintmax_t size = 0;
};
struct EditorFileBinary {};
struct EditorFileUnreadable {
  // The system's reason, with the path.
  std::string text;
};
using EditorFileRead =
    std::variant<EditorText, EditorFileTooLarge, EditorFileBinary, EditorFileUnreadable>;

// The file as the editor takes it: too large is judged from its size before anything is
// read; binary means a NUL among the first 8,192 bytes or content that is not UTF-8.
EditorFileRead read_file_for_editor(const std::filesystem::path& path);

}  // namespace kestrov_ide::workspace::editor_files
