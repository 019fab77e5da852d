#include <boost/asio/awaitable.hpp>

#include <utility>

#include "app/workspace/git/git_error.h"
#include "app/workspace/git_jobs/git_job_texts.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using git_jobs::GitJobResult;

bool Workspace::run_git_job(git_jobs::GitJob job, GitJobDone done, Cx& cx) {
  if (!git_root_) return false;
  if (git_busy_) {
    // Refused, not queued: the user sees why nothing happened and asks again.
    show_notice(0, git_jobs::git_busy_notice(), cx);
    return false;
  }
  git_busy_ = true;
  cx.notify();
  cx.spawn([root = *git_root_, job = std::move(job), done = std::move(done)](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
      auto running = acx.background_spawn(
          [root = std::move(root), job = std::move(job)]() -> GitJobResult { return job(root); });
      auto joined = co_await running.join();
      // A job that threw still ends the busy state, as a failure.
      GitJobResult result =
          joined ? std::move(*joined)
                 : GitJobResult(std::unexpected(git::GitError::failed(joined.error().message)));
      (void)self.update(acx, [&](Workspace& ws, Cx& cx) { done(ws, std::move(result), cx); });
    }).detach();
  return true;
}

bool Workspace::finish_git_result(const GitJobResult& result, Cx& cx) {
  git_busy_ = false;
  if (!result) show_notice(2, git::git_failure_notice(result.error()), cx);
  return result.has_value();
}

void Workspace::refresh_after_git_job(Cx& cx) {
  refresh_git_state(cx);
  reload_file_tree(cx);
  reload_open_files(cx);
  cx.notify();
}

void Workspace::on_git_done(GitJobResult result, Cx& cx) {
  (void)finish_git_result(result, cx);  // no step of its own on success
  refresh_after_git_job(cx);
}

void Workspace::on_git_done_reload_panel(GitJobResult result, Cx& cx) {
  // The branch and stash lists are read again with the git state.
  on_git_done(std::move(result), cx);
}

void Workspace::on_commit_done(GitJobResult result, Cx& cx) {
  if (finish_git_result(result, cx)) show_notice(0, git_jobs::committed_notice(), cx);
  refresh_after_git_job(cx);
}

void Workspace::on_worktree_created(GitJobResult result, std::string message,
                                    std::filesystem::path folder, Cx& cx) {
  if (finish_git_result(result, cx)) {
    show_notice(0, std::move(message), cx);
    open_new_window(folder, cx);
  }
  refresh_after_git_job(cx);
}

void Workspace::on_branch_created(GitJobResult result, std::string message, Cx& cx) {
  if (finish_git_result(result, cx)) show_notice(0, std::move(message), cx);
  refresh_after_git_job(cx);
}

void Workspace::on_commit_pushed(GitJobResult result, Cx& cx) {
  if (finish_git_result(result, cx)) show_notice(0, git_jobs::committed_and_pushed_notice(), cx);
  refresh_after_git_job(cx);
}

void Workspace::on_review_commit_done(GitJobResult result, std::size_t files, bool pushed, Cx& cx) {
  if (finish_git_result(result, cx))
    show_notice(0, git_jobs::review_commit_notice(files, pushed), cx);
  refresh_after_git_job(cx);
}

void Workspace::on_review_git_done(GitJobResult result, Cx& cx) {
  // The review's own lists come with the git state until the review desk reloads itself.
  on_git_done(std::move(result), cx);
}

}  // namespace kestrov_ide::workspace
