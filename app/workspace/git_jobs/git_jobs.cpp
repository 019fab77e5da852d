#include "app/workspace/git_jobs/git_jobs.h"

#include <utility>

#include "app/workspace/git/git_diff.h"
#include "app/workspace/git/git_toplevel.h"

namespace kestrov_ide::workspace::git_jobs {

std::optional<GitState> git_state_job(std::filesystem::path folder) {
  auto root = git::git_show_toplevel(folder);
  if (!root) return std::nullopt;
  auto status = git::git_status(*root);
  if (!status) return std::nullopt;
  auto worktrees = git::git_worktree_list(*root);
  return GitState{std::move(*root), std::move(*status),
                  worktrees ? std::move(*worktrees) : std::vector<git::WorktreeEntry>{}};
}

kestrov_kernel::Result<std::string, git::GitError> file_diff_job(std::filesystem::path folder,
                                                                 git::GitStatusEntry entry,
                                                                 bool cached) {
  return git::git_diff_file(folder, entry, cached);
}

}  // namespace kestrov_ide::workspace::git_jobs
