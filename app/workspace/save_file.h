#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "kernel/result.h"

// Writing a file the user works on (undo and rewind of an agent's changes).
namespace kestrov_ide::workspace {

struct SaveError {
  // The system's reason.
  std::error_code code;
  // "Could not write {path}: {reason}", in the UI's language.
  std::string text;
};

// Writes `text` to ".{name}.kestrov-ide-save" beside the file, flushes it and renames it over
// the file, so a reader sees the old text or the new one, never a part. An existing file keeps
// its permission bits. A symbolic link stays a link: the file it points to (through any chain
// of links) gets the text. The folder must exist.
kestrov_kernel::Result<void, SaveError> save_file_atomically(const std::filesystem::path& path,
                                                             std::string_view text);

}  // namespace kestrov_ide::workspace
