// The window's picture of the project folder's repository and the diff of one changed file,
// both read by git on a worker thread and applied here on the UI thread. Several reads may
// run at once; each refresh replaces the whole picture when it lands.
#include <algorithm>
#include <utility>

#include "app/workspace/composer/chip_texts.h"
#include "app/workspace/git_jobs/file_diff_view.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "widgets/diff/diff_state.h"

namespace kestrov_ide::workspace {

namespace {

void keep_git_read(std::vector<kestrov_kernel::Task<void>>& reads,
                   kestrov_kernel::Task<void> read) {
  std::erase_if(reads, [](const kestrov_kernel::Task<void>& task) { return task.is_finished(); });
  reads.push_back(std::move(read));
}

}  // namespace

void Workspace::refresh_git_state(Cx& cx) {
  if (!current_folder_) return;
  std::filesystem::path folder = *current_folder_;
  auto job = cx.background_spawn([folder] { return git_jobs::git_state_job(folder); });
  auto read = cx.spawn([job = std::move(job), folder = std::move(folder)](
                           toolkit::WeakEntity<Workspace> self,
                           toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
    auto state = co_await job.join();
    if (!state) co_return;
    // A window closed meanwhile drops the answer.
    (void)self.update(
        acx, [&](Workspace& ws, Cx& cx) { ws.on_git_state_loaded(folder, std::move(*state), cx); });
  });
  keep_git_read(git_reads_, std::move(read));
}

void Workspace::on_git_state_loaded(const std::filesystem::path& folder,
                                    std::optional<git_jobs::GitState> state, Cx& cx) {
  // Another project was opened while git read this one.
  if (!current_folder_ || !composer::paths_equal(*current_folder_, folder)) return;
  if (state) {
    git_root_ = std::move(state->root);
    repo_status_ = std::move(state->status);
    worktrees_ = std::move(state->worktrees);
  } else {
    git_root_.reset();
    repo_status_.reset();
    worktrees_.clear();
    // Only the shown tab moves; the one remembered for the next start stays.
    if (current_workbench_tab_ == frame::WorkbenchTab::Git)
      current_workbench_tab_ = frame::WorkbenchTab::Files;
  }
  cx.notify();
}

void Workspace::show_file_diff(git::GitStatusEntry entry, bool staged, Cx& cx) {
  if (!git_root_) return;
  git_jobs::FileDiffSubject subject{std::move(entry), staged};
  auto job = cx.background_spawn([root = *git_root_, subject] {
    return git_jobs::file_diff_job(root, subject.entry, subject.staged);
  });
  auto read = cx.spawn([job = std::move(job), subject = std::move(subject)](
                           toolkit::WeakEntity<Workspace> self,
                           toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
    auto diff = co_await job.join();
    if (!diff) co_return;
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      ws.on_file_diff_loaded(std::move(*diff), std::move(subject), cx);
    });
  });
  keep_git_read(git_reads_, std::move(read));
}

void Workspace::on_file_diff_loaded(kestrov_kernel::Result<std::string, git::GitError> diff,
                                    git_jobs::FileDiffSubject subject, Cx& cx) {
  if (!diff) {
    // A failure without a word from git is a git that did not start.
    const git::GitError& error =
        diff.error().display_text().empty() ? git::GitError::not_installed() : diff.error();
    show_notice(2, git::git_failure_notice(error), cx);
    return;
  }
  auto files = git_jobs::file_diff_view_files(*diff);
  if (!files) {
    show_notice(2, git::git_failure_notice(git::GitError::failed(files.error().text)), cx);
    return;
  }
  if (files->empty()) return;
  if (!diff_view_) {
    diff_view_ = cx.new_entity<widgets::DiffState>(
        [](toolkit::Context<widgets::DiffState>&) { return widgets::DiffState("file-diff"); });
  }
  diff_view_->update(cx, [&](widgets::DiffState& view, toolkit::Context<widgets::DiffState>& vcx) {
    view.set_files(std::move(*files));
    vcx.notify();
  });
  diff_subject_ = std::move(subject);
  centre_file_.reset();
  desk_page_ = git_jobs::FILE_DIFF_PAGE;
  cx.notify();
}

}  // namespace kestrov_ide::workspace
