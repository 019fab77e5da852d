#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/workspace/desk/mentions/mention_candidates.h"
#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

namespace kestrov_ide::workspace::desk {

// Which of `names` (entries of `folder`) git ignores; git's exit code 1 means none. Names
// that git would have to quote (control characters, quotes, backslashes) are not asked
// about. Runs no git when no name is left.
kestrov_kernel::Result<std::vector<std::string>, git::GitError> git_check_ignored(
    const std::filesystem::path& folder, const std::vector<std::string>& names);

// The entries of `root` a bare "@" offers, folders first, each group by lower-cased name:
// without ".git", ".DS_Store", names that are not UTF-8 and what git ignores (outside a
// repository nothing is ignored). An unreadable folder lists nothing. Blocks on the file
// system and on git: run it off the UI thread.
std::vector<FileCandidate> list_mention_folder(const std::filesystem::path& root);

}  // namespace kestrov_ide::workspace::desk
