#include "app/workspace/git_jobs/git_job_texts.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::git_jobs {

using kestrov_kernel::tr;

std::string git_busy_notice() {
  return std::string(tr("Git đang bận một việc khác; hãy thử lại khi việc đó xong.",
                        "Git is busy with another job; try again once it has ended."));
}

std::string committed_notice() {
  return std::string(tr("Đã commit.", "Committed."));
}

std::string committed_and_pushed_notice() {
  return std::string(tr("Đã commit và đẩy lên", "Committed and pushed"));
}

std::string review_commit_notice(std::size_t files, bool pushed) {
  if (pushed) return committed_and_pushed_notice();
  if (!kestrov_kernel::UI_ENGLISH) return fmt::format("Đã commit {} file.", files);
  if (files == 1) return "Committed 1 file.";
  return fmt::format("Committed {} files.", files);
}

std::string branch_created_notice(const std::string& branch) {
  return fmt::format(fmt::runtime(tr("Đã tạo nhánh {} và chuyển sang nhánh đó",
                                     "Created branch {} and switched to it")),
                     branch);
}

std::string worktree_created_notice(const std::string& folder, const std::string& branch) {
  return fmt::format(
      fmt::runtime(tr("Đã tạo worktree {} (nhánh {}), đang mở trong cửa sổ mới…",
                      "Created worktree {} (branch {}), opening it in a new window…")),
      folder, branch);
}

std::string delete_branch_question(const std::string& branch) {
  return fmt::format(fmt::runtime(tr("Xoá nhánh {}? Git chỉ xoá khi nhánh đã được gộp.",
                                     "Delete branch {}? Git only deletes it once merged.")),
                     branch);
}

std::string delete_branch_answer() {
  return std::string(tr("Xoá nhánh", "Delete branch"));
}

std::string new_window_failed_notice(const std::string& error) {
  return fmt::format(
      fmt::runtime(tr("Không mở được cửa sổ mới: {}", "Could not open a new window: {}")), error);
}

}  // namespace kestrov_ide::workspace::git_jobs
