#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "kernel/result.h"

// Files as they were at one moment, and putting them back all together or not at all.
namespace kestrov_ide::workspace {

// A file's bytes; none when the file does not exist.
struct FileSnapshot {
  std::filesystem::path path;
  std::optional<std::string> content;

  friend bool operator==(const FileSnapshot&, const FileSnapshot&) = default;
};

// A file that could not be read or written back: "{path}: {reason}", in the UI language
// when the files touched before it could not all be put back either.
struct RestoreError {
  std::string text;
};

// The file's bytes, none when it does not exist, or the system's reason it cannot be read.
std::expected<std::optional<std::string>, std::error_code> read_file_if_exists(
    const std::filesystem::path& path);

// Each file as it is now.
kestrov_kernel::Result<std::vector<FileSnapshot>, RestoreError> capture_file_snapshots(
    const std::vector<std::filesystem::path>& paths);

// Writes the snapshots with content first (creating missing folders), then deletes the
// files of those without (a missing one counts as deleted). When one fails, the files
// already changed get their earlier bytes back and the folders made for them go, so the
// project is left as it was; the error names the file that failed.
kestrov_kernel::Result<void, RestoreError> restore_file_snapshots(
    const std::vector<FileSnapshot>& snapshots);

// Writes or deletes each file in the given order, with the same all-or-nothing rule.
kestrov_kernel::Result<void, RestoreError> write_files_in_order(
    const std::vector<FileSnapshot>& files);

}  // namespace kestrov_ide::workspace
