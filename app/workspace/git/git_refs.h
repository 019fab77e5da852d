#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

// Branches and stashes of a repository.
namespace kestrov_ide::workspace::git {

// The local branch names, in git's order.
kestrov_kernel::Result<std::vector<std::string>, GitError> git_list_branches(
    const std::filesystem::path& folder);

// One line per stash ("On main: message"), newest first as git lists them.
kestrov_kernel::Result<std::vector<std::string>, GitError> git_stash_list(
    const std::filesystem::path& folder);

// The branch the remote "origin" names as its HEAD; without one, "main" or else "master"
// when such a local branch exists. Never an error: none when nothing tells.
std::optional<std::string> git_default_branch(const std::filesystem::path& folder);

}  // namespace kestrov_ide::workspace::git
