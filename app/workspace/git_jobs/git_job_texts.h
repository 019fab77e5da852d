#pragma once

#include <cstddef>
#include <string>

// What the window says about its git jobs, in the UI language.
namespace kestrov_ide::workspace::git_jobs {

// A git job was asked for while another one runs: it is not started.
std::string git_busy_notice();
std::string committed_notice();
std::string committed_and_pushed_notice();
// A commit of `files` files from the diff review, pushed or not.
std::string review_commit_notice(std::size_t files, bool pushed);
std::string branch_created_notice(const std::string& branch);
std::string worktree_created_notice(const std::string& folder, const std::string& branch);
// The question before a branch is deleted and the answer that deletes it.
std::string delete_branch_question(const std::string& branch);
std::string delete_branch_answer();
std::string new_window_failed_notice(const std::string& error);

}  // namespace kestrov_ide::workspace::git_jobs
