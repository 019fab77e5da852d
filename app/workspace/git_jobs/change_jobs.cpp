#include "app/workspace/git_jobs/change_jobs.h"

#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::git_jobs {

namespace fs = std::filesystem;
using git::GitChange;
using git::GitError;
using git::run_git_change;
using kestrov_kernel::tr;

namespace {

GitJob git_words(std::vector<std::string> args) {
  return [args = std::move(args)](const fs::path& root) { return run_git_change(root, args); };
}

// Git takes no branch name that starts with a dash; here one would be read as an option.
GitJob branch_job(std::vector<std::string> args, std::string branch) {
  if (branch.starts_with('-')) {
    return [error = GitError::failed(fmt::format(
                fmt::runtime(tr("\"{}\" không phải tên nhánh", "\"{}\" is not a branch name")),
                branch))](const fs::path&) -> GitJobResult { return std::unexpected(error); };
  }
  args.push_back(std::move(branch));
  return git_words(std::move(args));
}

}  // namespace

GitJob delete_branch_job(std::string branch) {
  return branch_job({"branch", "--delete"}, std::move(branch));
}

GitJob switch_branch_job(std::string branch) {
  return branch_job({"switch"}, std::move(branch));
}

GitJob create_branch_job(std::string branch) {
  return branch_job({"switch", "--create"}, std::move(branch));
}

GitJob push_job(git::GitStatus status) {
  return [status = std::move(status)](const fs::path& root) { return git::git_push(root, status); };
}

GitJob pull_job() {
  return git_words({"pull", "--ff-only"});
}

GitJob stash_job() {
  return git_words({"stash", "push", "--include-untracked", "--message",
                    std::string(tr("Cất tạm từ KESTROV Ruderuz", "Stashed from KESTROV Ruderuz"))});
}

GitJob stash_pop_job() {
  return git_words({"stash", "pop"});
}

GitJob commit_job(std::string message, bool stage_all) {
  return [message = std::move(message), stage_all](const fs::path& root) {
    return git::git_commit(root, message, stage_all);
  };
}

namespace {

GitChange push_after_commit(const fs::path& root) {
  auto status = git::git_status(root);
  if (!status) return std::unexpected(std::move(status.error()));
  return git::git_push(root, *status);
}

}  // namespace

GitJob commit_and_push_job(std::string message) {
  return [message = std::move(message)](const fs::path& root) -> GitJobResult {
    if (auto committed = git::git_commit(root, message, false); !committed) return committed;
    return push_after_commit(root);
  };
}

GitJob review_commit_job(std::vector<std::string> paths, std::string message, bool push) {
  return [paths = std::move(paths), message = std::move(message),
          push](const fs::path& root) -> GitJobResult {
    if (auto added = git::git_add_paths(root, paths); !added) return added;
    if (auto committed = git::git_commit(root, message, false); !committed) return committed;
    if (!push) return {};
    return push_after_commit(root);
  };
}

GitJob toggle_staged_job(std::string path, bool stage) {
  return stage ? stage_paths_job({std::move(path)}) : unstage_paths_job({std::move(path)});
}

GitJob stage_paths_job(std::vector<std::string> paths) {
  return
      [paths = std::move(paths)](const fs::path& root) { return git::git_add_paths(root, paths); };
}

GitJob unstage_paths_job(std::vector<std::string> paths) {
  return [paths = std::move(paths)](const fs::path& root) {
    return git::git_restore_staged(root, paths);
  };
}

GitJob restore_worktree_job(std::vector<std::string> paths) {
  return [paths = std::move(paths)](const fs::path& root) {
    return git::git_restore_worktree(root, paths);
  };
}

GitJob apply_hunk_job(std::string patch, bool cached, bool reverse) {
  return [patch = std::move(patch), cached, reverse](const fs::path& root) {
    return git::git_apply_hunk(root, patch, cached, reverse);
  };
}

GitJob worktree_add_job(fs::path folder, std::string branch) {
  return [folder = std::move(folder), branch = std::move(branch)](const fs::path& root) {
    return git::git_worktree_add(root, folder, branch);
  };
}

AgentWorktree agent_worktree_for(const fs::path& root, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%m%d-%H%M%S", &local);
  // A root written with a trailing separator still names its folder.
  const fs::path folder = root.has_filename() ? root : root.parent_path();
  const std::string name = fmt::format("{}-agent-{}", folder.filename().string(), stamp);
  return {folder.parent_path() / name, fmt::format("agent/{}", stamp)};
}

}  // namespace kestrov_ide::workspace::git_jobs
