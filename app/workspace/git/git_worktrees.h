#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

// The repository's worktrees.
namespace kestrov_ide::workspace::git {

struct WorktreeEntry {
  std::string path;
  // Without "refs/heads/"; none for a detached or bare worktree.
  std::optional<std::string> branch;

  bool operator==(const WorktreeEntry&) const = default;
};

// Reads "worktree list --porcelain": records split by blank lines; one without a
// "worktree " line is dropped.
std::vector<WorktreeEntry> parse_git_worktree_list(std::string_view output);

kestrov_kernel::Result<std::vector<WorktreeEntry>, GitError> git_worktree_list(
    const std::filesystem::path& folder);

}  // namespace kestrov_ide::workspace::git
