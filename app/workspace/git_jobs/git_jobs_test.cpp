#include "app/workspace/git_jobs/git_jobs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/workspace/git/testing_repo.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::git_jobs {
namespace {

using git::TestRepo;
namespace fs = std::filesystem;

TEST(GitStateJob, ReadsTheRepositoryAroundASubfolder) {
  TestRepo repo;
  repo.write("src/main.rs", "fn main() {}\n");
  repo.commit_all("first");
  repo.write("src/main.rs", "fn main() { run(); }\n");
  repo.write("notes.txt", "new\n");
  repo.git({"worktree", "add", "-q", (repo.scratch() / "side").string(), "-b", "side"});

  const auto state = git_state_job(repo.root() / "src");
  ASSERT_TRUE(state);
  EXPECT_EQ(fs::canonical(state->root), fs::canonical(repo.root()));
  EXPECT_EQ(state->status.branch, "main");
  ASSERT_EQ(state->status.entries.size(), 2u);
  EXPECT_EQ(state->worktrees.size(), 2u);
  EXPECT_EQ(state->worktrees.back().branch, "side");
}

TEST(GitStateJob, NothingOutsideARepository) {
  kestrov_kernel::TempDir plain;
  EXPECT_FALSE(git_state_job(plain.path()));
  EXPECT_FALSE(git_state_job(plain.path() / "missing"));
}

TEST(GitStateJob, NothingWhenTheStatusCannotBeRead) {
  TestRepo repo;
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  // A broken index: git finds the repository but cannot read its state.
  std::ofstream(repo.root() / ".git" / "index", std::ios::trunc) << "garbage";
  EXPECT_FALSE(git_state_job(repo.root()));
}

TEST(FileDiffJob, GivesTheStagedOrUnstagedDiffOfTheFile) {
  TestRepo repo;
  repo.write("a.txt", "one\n");
  repo.commit_all("first");
  repo.write("a.txt", "two\n");
  repo.git({"add", "a.txt"});
  repo.write("a.txt", "three\n");
  const git::GitStatusEntry entry{"a.txt", std::nullopt, 'M', 'M', false, false};

  const auto staged = file_diff_job(repo.root(), entry, true);
  ASSERT_TRUE(staged) << staged.error().message;
  EXPECT_NE(staged->find("+two"), std::string::npos) << *staged;
  const auto unstaged = file_diff_job(repo.root(), entry, false);
  ASSERT_TRUE(unstaged) << unstaged.error().message;
  EXPECT_NE(unstaged->find("+three"), std::string::npos) << *unstaged;

  kestrov_kernel::TempDir plain;
  EXPECT_FALSE(file_diff_job(plain.path(), entry, false)) << "git's error comes back";
}

}  // namespace
}  // namespace kestrov_ide::workspace::git_jobs
