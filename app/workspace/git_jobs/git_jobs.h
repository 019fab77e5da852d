#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "app/workspace/git/git_status.h"
#include "app/workspace/git/git_worktrees.h"
#include "kernel/result.h"

// The Git tab's work off the UI thread. Each job blocks on git and owns copies of its
// inputs, so it runs on the background executor; the task that spawned it applies the
// result to the window.
namespace kestrov_ide::workspace::git_jobs {

// What the Git tab shows of a folder's repository.
struct GitState {
  std::filesystem::path root;
  git::GitStatus status;
  // Empty when git could not list them.
  std::vector<git::WorktreeEntry> worktrees;
};

// A changed file whose diff is shown, and whether it is the staged side.
struct FileDiffSubject {
  git::GitStatusEntry entry;
  bool staged = false;

  bool operator==(const FileDiffSubject&) const = default;
};

// The repository around `folder` with its status and worktrees; none when the folder is in
// no repository or its status cannot be read.
std::optional<GitState> git_state_job(std::filesystem::path folder);

// One changed file's diff, staged (`cached`) or not, or git's error.
kestrov_kernel::Result<std::string, git::GitError> file_diff_job(std::filesystem::path folder,
                                                                 git::GitStatusEntry entry,
                                                                 bool cached);

}  // namespace kestrov_ide::workspace::git_jobs
