#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>

#include "kernel/fs.h"
#include "kernel/result.h"

// A state.json (or places.json) that exists but cannot be read as a whole loads as
// the defaults; its bytes are kept beside it before the first save replaces it, so
// the projects, accounts and shortcuts it holds can still be recovered by hand.
namespace kestrov_ide::settings {

// The load found `path` present but unreadable (or, with `unreadable` false, fine).
void note_state_file_readability(const std::filesystem::path& path, bool unreadable);

// Whether the load found `path` unreadable and no copy has been kept yet.
bool state_file_needs_keeping(const std::filesystem::path& path);

// Links or copies `path` to "<name>.unreadable-<ms>" beside it, with "-1", "-2", ...
// added when that name is taken; an earlier copy is never replaced.
kestrov_kernel::Result<std::filesystem::path, kestrov_kernel::FileError> keep_state_file_copy(
    const std::filesystem::path& path, std::int64_t ms);

// Before a write replaces `path`: keeps a copy of it when the load found it
// unreadable, and logs where the copy went. An error means `path` must not be
// replaced yet; the next write tries again.
kestrov_kernel::Result<void, kestrov_kernel::FileError> keep_unreadable_state_before_write(
    const std::filesystem::path& path);

}  // namespace kestrov_ide::settings
