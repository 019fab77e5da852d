#include "app/workspace/git/git_changes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/git/testing_repo.h"
#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::git {
namespace {

namespace fs = std::filesystem;

std::string entry_letters(const GitStatus& status, const std::string& path) {
  for (const GitStatusEntry& entry : status.entries) {
    if (entry.path == path)
      return {entry.index_status.value_or(' '), entry.worktree_status.value_or(' ')};
  }
  return "--";
}

GitStatus status_of(const TestRepo& repo) {
  auto status = git_status(repo.root());
  EXPECT_TRUE(status) << status.error().message;
  return status.value_or(GitStatus{});
}

TEST(GitChangesTest, StagesAndUnstagesPathsThatLookLikeOptions) {
  TestRepo repo;
  repo.write("-n", "dash\n");
  repo.write("a b.txt", "space\n");
  repo.write("kept.txt", "kept\n");
  repo.commit_all("first");
  repo.write("-n", "dash 2\n");
  repo.write("a b.txt", "space 2\n");
  repo.write("kept.txt", "kept 2\n");

  ASSERT_TRUE(git_add_paths(repo.root(), {"-n", "a b.txt"}));
  GitStatus status = status_of(repo);
  EXPECT_EQ(entry_letters(status, "-n"), "M ");
  EXPECT_EQ(entry_letters(status, "a b.txt"), "M ");
  EXPECT_EQ(entry_letters(status, "kept.txt"), " M");

  ASSERT_TRUE(git_restore_staged(repo.root(), {"-n"}));
  status = status_of(repo);
  EXPECT_EQ(entry_letters(status, "-n"), " M");
  EXPECT_EQ(entry_letters(status, "a b.txt"), "M ");

  ASSERT_TRUE(git_restore_worktree(repo.root(), {"-n", "kept.txt"}));
  status = status_of(repo);
  EXPECT_EQ(entry_letters(status, "-n"), "--");
  EXPECT_EQ(kestrov_kernel::read_file(repo.root() / "kept.txt").value_or(""), "kept\n");
}

TEST(GitChangesTest, RestoringNoPathStartsNoGit) {
  kestrov_kernel::TempDir empty;
  kestrov_kernel::ScopedEnv no_git({{"PATH", empty.path().c_str()}});
  EXPECT_TRUE(git_restore_worktree(empty.path() / "missing", {}));
  const auto add = git_add_paths(empty.path(), {"a"});
  ASSERT_FALSE(add);
  EXPECT_EQ(add.error(), GitError::not_installed());
}

TEST(GitChangesTest, CommitsTheMessageAsWrittenStagingAllOnlyWhenAsked) {
  TestRepo repo;
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  repo.write("a.txt", "a 2\n");
  repo.write("staged.txt", "staged\n");
  repo.git({"add", "staged.txt"});

  const std::string message = "--amend looks like an option\n\nsecond paragraph";
  ASSERT_TRUE(git_commit(repo.root(), message, false));
  EXPECT_EQ(repo.git({"log", "-1", "--format=%B"}), message + "\n\n");
  EXPECT_EQ(repo.git({"show", "--name-only", "--format=", "HEAD"}), "staged.txt\n");
  EXPECT_EQ(entry_letters(status_of(repo), "a.txt"), " M");

  repo.write("new.txt", "untracked\n");
  ASSERT_TRUE(git_commit(repo.root(), "everything", true));
  EXPECT_TRUE(status_of(repo).entries.empty());
  EXPECT_EQ(repo.git({"show", "--name-only", "--format=", "HEAD"}), "a.txt\nnew.txt\n");
}

TEST(GitChangesTest, AFailedStageAllStopsBeforeTheCommit) {
  TestRepo repo;
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  repo.write("a.txt", "a 2\n");
  repo.git({"add", "a.txt"});
  repo.write("b.txt", "b\n");
  // Another git holds the index: "add --all" cannot write it.
  std::ofstream(repo.root() / ".git" / "index.lock") << "";

  const auto committed = git_commit(repo.root(), "blocked", true);
  ASSERT_FALSE(committed);
  EXPECT_NE(committed.error().message.find("index.lock"), std::string::npos)
      << committed.error().message;
  fs::remove(repo.root() / ".git" / "index.lock");
  EXPECT_EQ(repo.git({"rev-list", "--count", "HEAD"}), "1\n");
}

TEST(GitChangesTest, PushesANewBranchUpstreamAndLaterPlainly) {
  TestRepo repo;
  const fs::path origin = repo.add_bare_origin();
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  repo.git({"switch", "-q", "-c", "feature/x"});

  GitStatus status = status_of(repo);
  ASSERT_EQ(status.branch, "feature/x");
  ASSERT_FALSE(status.upstream);
  ASSERT_TRUE(git_push(repo.root(), status));
  status = status_of(repo);
  EXPECT_EQ(status.upstream, "origin/feature/x");

  repo.write("a.txt", "a 2\n");
  repo.commit_all("second");
  ASSERT_TRUE(git_push(repo.root(), status_of(repo)));
  EXPECT_EQ(TestRepo::git_in(origin, {"log", "-1", "--format=%s", "feature/x"}), "second\n");
}

TEST(GitChangesTest, ADetachedHeadPushesPlainlyAndGitSaysWhy) {
  TestRepo repo;
  repo.add_bare_origin();
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  repo.git({"switch", "-q", "--detach"});

  const GitStatus status = status_of(repo);
  ASSERT_FALSE(status.branch);
  const auto pushed = git_push(repo.root(), status);
  ASSERT_FALSE(pushed);
  EXPECT_NE(pushed.error().message.find("not currently on a branch"), std::string::npos)
      << pushed.error().message;
}

TEST(GitChangesTest, AddsAWorktreeOnANewBranchOnce) {
  TestRepo repo;
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  const fs::path side = repo.scratch() / "repo-agent-1";

  ASSERT_TRUE(git_worktree_add(repo.root(), side, "agent/1"));
  EXPECT_TRUE(fs::exists(side / "a.txt"));
  EXPECT_EQ(TestRepo::git_in(side, {"branch", "--show-current"}), "agent/1\n");

  const fs::path again = repo.scratch() / "repo-agent-2";
  const auto taken = git_worktree_add(repo.root(), again, "agent/1");
  ASSERT_FALSE(taken);
  EXPECT_NE(taken.error().message.find("already exists"), std::string::npos)
      << taken.error().message;
  EXPECT_FALSE(fs::exists(again));
}

// A hunk that changes the second line of three, with no context lines.
constexpr const char* SECOND_LINE_HUNK =
    "--- a/a.txt\n"
    "+++ b/a.txt\n"
    "@@ -2 +2 @@\n"
    "-two\n"
    "+TWO\n";

TEST(GitChangesTest, AppliesOneHunkToTheIndexOrTheWorkingTreeAndLeavesNoPatchFile) {
  TestRepo repo;
  kestrov_kernel::TempDir temp;
  kestrov_kernel::ScopedEnv tmpdir({{"TMPDIR", temp.path().c_str()}});
  repo.write("a.txt", "one\ntwo\nthree\n");
  repo.commit_all("first");
  repo.write("a.txt", "one\nTWO\nthree\n");

  struct Step {
    const char* what;
    bool cached;
    bool reverse;
    const char* letters;
  };
  for (const Step& step : {Step{"stage", true, false, "M "}, Step{"unstage", true, true, " M"},
                           Step{"discard", false, true, "--"}}) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(git_apply_hunk(repo.root(), SECOND_LINE_HUNK, step.cached, step.reverse));
    EXPECT_EQ(entry_letters(status_of(repo), "a.txt"), step.letters);
    EXPECT_TRUE(fs::is_empty(temp.path()));
  }
  EXPECT_EQ(kestrov_kernel::read_file(repo.root() / "a.txt").value_or(""), "one\ntwo\nthree\n");

  // The hunk no longer applies: git's refusal, and still no file left behind.
  const auto stale = git_apply_hunk(repo.root(), SECOND_LINE_HUNK, false, true);
  ASSERT_FALSE(stale);
  EXPECT_FALSE(stale.error().message.empty());
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
