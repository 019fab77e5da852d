#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "app/workspace/git/git_status.h"
#include "kernel/result.h"

// The git commands that change a repository: staging, restoring, committing, pushing, new
// worktrees and single hunks. Each runs fixed command lines through `run_git` in `folder`,
// blocks until git has ended and discards git's output on success.
namespace kestrov_ide::workspace::git {

using GitChange = kestrov_kernel::Result<void, GitError>;

// Runs git with `args` and keeps only whether it succeeded.
GitChange run_git_change(const std::filesystem::path& folder, const std::vector<std::string>& args);

// Paths are relative to `folder` and always follow "--", so a path that starts with a dash is
// never read as an option.
GitChange git_add_paths(const std::filesystem::path& folder, const std::vector<std::string>& paths);
GitChange git_restore_staged(const std::filesystem::path& folder,
                             const std::vector<std::string>& paths);
// Throws away the working-tree changes of `paths`; with no path git is not started.
GitChange git_restore_worktree(const std::filesystem::path& folder,
                               const std::vector<std::string>& paths);

// Commits the index with `message` as one argument, whatever it holds. With `stage_all`,
// "add --all" runs first and a failure there stops before the commit.
GitChange git_commit(const std::filesystem::path& folder, const std::string& message,
                     bool stage_all);

// Pushes the current branch. A branch without an upstream (as `status`, read just before,
// says) is pushed to "origin" and remembered as its upstream; anything else is a plain push.
GitChange git_push(const std::filesystem::path& folder, const GitStatus& status);

// A new worktree at `path` on a new branch `branch` that starts at the current HEAD.
GitChange git_worktree_add(const std::filesystem::path& folder, const std::filesystem::path& path,
                           const std::string& branch);

// Applies one hunk's unified diff: to the index (`cached`) or the working tree, forwards or
// backwards (`reverse`). The patch goes through a temporary file that is removed afterwards.
GitChange git_apply_hunk(const std::filesystem::path& folder, const std::string& patch, bool cached,
                         bool reverse);

}  // namespace kestrov_ide::workspace::git
