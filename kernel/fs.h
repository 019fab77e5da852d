#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "kernel/result.h"

namespace kestrov_kernel {

// A failed file operation, with a text a user can act on ("could not write
// /x/state.json: No space left on device").
struct FileError {
  std::string text;
};

// Reads a whole file.
Result<std::string, FileError> read_file(const std::filesystem::path& path);

// Writes every byte to an open descriptor, going on after interrupted and short writes.
// False with errno set when the write fails.
bool write_all(int fd, std::string_view bytes);

// Creates a folder and every missing ancestor (0777 before the umask).
Result<void, FileError> create_dirs(const std::filesystem::path& folder);

struct AtomicWriteOptions {
  // The temporary sibling; empty: the target's name followed by ".tmp".
  std::filesystem::path temp_path;
  // Permission bits of a newly created file, before the umask.
  unsigned mode = 0666;
  // Flush the data to disk before the rename.
  bool sync = true;
  // Create the target's folder chain first.
  bool create_parents = true;
};

// Writes `bytes` to a temporary file in the target's folder, then renames it over
// the target, so a reader sees either the old or the new file, never a part.
Result<void, FileError> write_file_atomic(const std::filesystem::path& target,
                                          std::string_view bytes,
                                          const AtomicWriteOptions& options = {});

// `path` with its extension replaced by "json.tmp" ("state.json" -> "state.json.tmp").
std::filesystem::path json_temp_path(const std::filesystem::path& path);

}  // namespace kestrov_kernel
