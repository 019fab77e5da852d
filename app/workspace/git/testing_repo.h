#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/git/git_status.h"
#include "app/workspace/git/git_worktrees.h"
#include "app/workspace/git/run_git.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

// A real repository in a private temporary folder for the git tests, with a fixed identity
// and none of the machine's git settings.
namespace kestrov_ide::workspace::git {

// Readable records in failed expectations.
inline void PrintTo(const GitStatusEntry& entry, std::ostream* out) {
  *out << "{" << entry.path << " <- " << entry.orig_path.value_or("-") << " '"
       << entry.index_status.value_or(' ') << entry.worktree_status.value_or(' ') << "'"
       << (entry.untracked ? " untracked" : "") << (entry.conflicted ? " conflicted" : "") << "}";
}
inline void PrintTo(const WorktreeEntry& entry, std::ostream* out) {
  *out << "{" << entry.path << " @ " << entry.branch.value_or("(detached)") << "}";
}

class TestRepo {
 public:
  // A repository on "main" at `relative` inside the temporary folder.
  explicit TestRepo(std::string_view relative = "repo") : root_(dir_.path() / relative) {
    std::filesystem::create_directories(root_);
    git({"init", "-q", "-b", "main"});
  }

  const std::filesystem::path& root() const { return root_; }
  // The temporary folder around the repository, for clones and worktrees.
  const std::filesystem::path& scratch() const { return dir_.path(); }

  // Runs git in the repository (or in `folder`); a failure fails the test.
  std::string git(const std::vector<std::string>& args) const { return git_in(root_, args); }
  static std::string git_in(const std::filesystem::path& folder,
                            const std::vector<std::string>& args) {
    auto output = run_git(folder, args);
    if (!output) {
      ADD_FAILURE() << "git " << args.front() << ": " << output.error().message;
      return {};
    }
    return *output;
  }

  void write(const std::filesystem::path& relative, std::string_view bytes) const {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  void commit_all(const std::string& message) const {
    git({"add", "-A"});
    git({"commit", "-q", "-m", message});
  }

  // A bare repository "origin.git" beside this one, known here as the remote "origin".
  std::filesystem::path add_bare_origin() const {
    const std::filesystem::path origin = scratch() / "origin.git";
    git_in(scratch(), {"init", "-q", "--bare", "-b", "main", origin.string()});
    git({"remote", "add", "origin", origin.string()});
    return origin;
  }

  // A clone of `origin` at `relative` inside the temporary folder.
  std::filesystem::path clone(const std::filesystem::path& origin,
                              std::string_view relative) const {
    const std::filesystem::path folder = scratch() / relative;
    git_in(scratch(), {"clone", "-q", origin.string(), folder.string()});
    return folder;
  }

 private:
  kestrov_kernel::ScopedEnv env_{
      {"GIT_CONFIG_GLOBAL", "/dev/null"}, {"GIT_CONFIG_NOSYSTEM", "1"},
      {"GIT_AUTHOR_NAME", "Tester"},      {"GIT_AUTHOR_EMAIL", "tester@example.invalid"},
      {"GIT_COMMITTER_NAME", "Tester"},   {"GIT_COMMITTER_EMAIL", "tester@example.invalid"}};
  kestrov_kernel::TempDir dir_;
  std::filesystem::path root_;
};

}  // namespace kestrov_ide::workspace::git
