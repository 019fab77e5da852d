#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

// The working tree's state as git's porcelain status reports it.
namespace kestrov_ide::workspace::git {

struct GitStatusEntry {
  // Relative to the repository's root, as git wrote it; a rename's or copy's new path.
  std::string path;
  // Where a rename or copy came from.
  std::optional<std::string> orig_path;
  // Git's two letters, staged side and working-tree side; none for a space, and always
  // none for untracked and conflicted entries.
  std::optional<char> index_status;
  std::optional<char> worktree_status;
  bool untracked = false;
  bool conflicted = false;

  bool operator==(const GitStatusEntry&) const = default;
};

struct GitStatus {
  // None when HEAD is detached.
  std::optional<std::string> branch;
  // As git writes it: "origin/main".
  std::optional<std::string> upstream;
  std::uint32_t ahead = 0;
  std::uint32_t behind = 0;
  // In git's order.
  std::vector<GitStatusEntry> entries;

  bool operator==(const GitStatus&) const = default;
};

// Reads the output of "status --porcelain=v1 -z --branch". Records that fit no rule are
// skipped; nothing fails.
GitStatus parse_git_status(std::string_view output);

// The status of the repository at `folder`, untracked files listed one by one.
kestrov_kernel::Result<GitStatus, GitError> git_status(const std::filesystem::path& folder);

}  // namespace kestrov_ide::workspace::git
