#include <boost/asio/awaitable.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "app/new_instance.h"
#include "app/workspace/git_jobs/git_job_texts.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {

namespace {

constexpr const char* GIT_LOG = "git";

bool nothing_staged(const git::GitStatus& status) {
  return std::ranges::none_of(status.entries, [](const git::GitStatusEntry& entry) {
    return entry.index_status.has_value();
  });
}

}  // namespace

void Workspace::submit_commit(toolkit::Window&, Cx& cx) {
  commit_changes(cx);
}

void Workspace::commit_changes(Cx& cx) {
  const std::string message(kestrov_kernel::trim_unicode(commit_message_input_.read(cx).text()));
  if (message.empty()) return;
  if (!repo_status_ || repo_status_->entries.empty()) return;
  const bool stage_all = nothing_staged(*repo_status_);
  const bool started =
      run_git_job(git_jobs::commit_job(message, stage_all), &Workspace::on_commit_done, cx);
  // A refused commit keeps the typed message for the next try.
  if (started)
    commit_message_input_.update(
        cx, [](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.clear(icx);
        });
}

void Workspace::switch_branch(std::string branch, Cx& cx) {
  (void)run_git_job(git_jobs::switch_branch_job(std::move(branch)), &Workspace::on_git_done, cx);
}

void Workspace::toggle_staged(std::string path, bool stage, Cx& cx) {
  (void)run_git_job(git_jobs::toggle_staged_job(std::move(path), stage), &Workspace::on_git_done,
                    cx);
}

void Workspace::create_agent_worktree(Cx& cx) {
  if (!git_root_) return;
  git_jobs::AgentWorktree worktree =
      git_jobs::agent_worktree_for(*git_root_, std::chrono::system_clock::now());
  std::string message =
      git_jobs::worktree_created_notice(worktree.folder.string(), worktree.branch);
  (void)run_git_job(
      git_jobs::worktree_add_job(worktree.folder, worktree.branch),
      [message = std::move(message), folder = worktree.folder](
          Workspace& ws, git_jobs::GitJobResult result, Cx& cx) {
        ws.on_worktree_created(std::move(result), message, folder, cx);
      },
      cx);
}

void Workspace::push_branch(Cx& cx) {
  (void)run_git_job(git_jobs::push_job(repo_status_.value_or(git::GitStatus{})),
                    &Workspace::on_git_done, cx);
}

void Workspace::pull_branch(Cx& cx) {
  (void)run_git_job(git_jobs::pull_job(), &Workspace::on_git_done, cx);
}

void Workspace::stash_changes(Cx& cx) {
  (void)run_git_job(git_jobs::stash_job(), &Workspace::on_git_done_reload_panel, cx);
}

void Workspace::pop_stash(Cx& cx) {
  (void)run_git_job(git_jobs::stash_pop_job(), &Workspace::on_git_done_reload_panel, cx);
}

void Workspace::confirm_delete_branch(std::string branch, toolkit::Window& window, Cx& cx) {
  auto answer = widgets::prompt(window, {widgets::PromptLevel::Warning,
                                         git_jobs::delete_branch_question(branch),
                                         std::nullopt,
                                         {git_jobs::delete_branch_answer(),
                                          std::string(kestrov_kernel::tr("Hủy", "Cancel"))}});
  if (!answer) {
    kestrov_kernel::log::warn(GIT_LOG, "the delete-branch question did not open: {}",
                              answer.error().text);
    return;
  }
  window
      .spawn(cx,
             [answer = std::move(*answer), branch = std::move(branch), self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
               if (co_await answer.wait() != std::optional<std::size_t>(0)) co_return;
               (void)self.update(
                   wcx, [&](Workspace& ws, Cx& cx) { ws.delete_branch(std::move(branch), cx); });
             })
      .detach();
}

void Workspace::delete_branch(std::string branch, Cx& cx) {
  (void)run_git_job(git_jobs::delete_branch_job(std::move(branch)),
                    &Workspace::on_git_done_reload_panel, cx);
}

void Workspace::open_new_window(const std::filesystem::path& folder, Cx& cx) {
  auto started = new_window_program_ ? spawn_detached(*new_window_program_, {folder.string()})
                                     : spawn_instance_on(folder);
  if (!started) show_notice(2, git_jobs::new_window_failed_notice(started.error().text), cx);
}

}  // namespace kestrov_ide::workspace
