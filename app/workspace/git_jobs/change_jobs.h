#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/workspace/git/git_changes.h"
#include "app/workspace/git/git_status.h"

// The git jobs the window starts: each is made on the UI thread with copies of its inputs
// and later run on the background executor with the repository's top-level folder. A job of
// several commands stops at the first that fails and gives that command's error.
namespace kestrov_ide::workspace::git_jobs {

using GitJobResult = git::GitChange;
using GitJob = std::function<GitJobResult(const std::filesystem::path& root)>;

GitJob delete_branch_job(std::string branch);
GitJob switch_branch_job(std::string branch);
GitJob create_branch_job(std::string branch);
// The current branch as `status` describes it, to "origin" when it has no upstream yet.
GitJob push_job(git::GitStatus status);
GitJob pull_job();
// Stashes every change, untracked files included, under a message in the UI language.
GitJob stash_job();
GitJob stash_pop_job();
GitJob commit_job(std::string message, bool stage_all);
// Commits, then pushes with the status read after the commit.
GitJob commit_and_push_job(std::string message);
// Stages `paths`, commits them and, with `push`, pushes.
GitJob review_commit_job(std::vector<std::string> paths, std::string message, bool push);
GitJob toggle_staged_job(std::string path, bool stage);
GitJob stage_paths_job(std::vector<std::string> paths);
GitJob unstage_paths_job(std::vector<std::string> paths);
GitJob restore_worktree_job(std::vector<std::string> paths);
GitJob apply_hunk_job(std::string patch, bool cached, bool reverse);
GitJob worktree_add_job(std::filesystem::path folder, std::string branch);

// A worktree for an agent beside the repository: the folder "{name}-agent-{stamp}" next to
// `root` on the new branch "agent/{stamp}", the stamp the local time as "MMDD-HHMMSS".
struct AgentWorktree {
  std::filesystem::path folder;
  std::string branch;
};
AgentWorktree agent_worktree_for(const std::filesystem::path& root,
                                 std::chrono::system_clock::time_point now);

}  // namespace kestrov_ide::workspace::git_jobs
