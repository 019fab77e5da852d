#pragma once

#include <filesystem>

#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

namespace kestrov_ide::workspace::git {

// The root of the working tree that holds `folder`; fails outside a repository.
kestrov_kernel::Result<std::filesystem::path, GitError> git_show_toplevel(
    const std::filesystem::path& folder);

}  // namespace kestrov_ide::workspace::git
