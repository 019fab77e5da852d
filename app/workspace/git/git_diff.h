#pragma once

#include <filesystem>
#include <string>

#include "app/workspace/git/git_error.h"
#include "app/workspace/git/git_status.h"
#include "kernel/result.h"

namespace kestrov_ide::workspace::git {

// The diff of one changed file, untrimmed: its staged or unstaged changes, or for an
// untracked file the whole file as added (`staged` is then ignored).
kestrov_kernel::Result<std::string, GitError> git_diff_file(const std::filesystem::path& folder,
                                                            const GitStatusEntry& entry,
                                                            bool staged);

}  // namespace kestrov_ide::workspace::git
