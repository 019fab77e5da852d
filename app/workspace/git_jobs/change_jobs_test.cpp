#include "app/workspace/git_jobs/change_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/git/testing_repo.h"
#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::git_jobs {
namespace {

namespace fs = std::filesystem;
using git::TestRepo;

// A repository with one commit on "main", pushed to its bare "origin".
struct ChangeJobsRepo {
  ChangeJobsRepo() {
    repo.write("a.txt", "a\n");
    repo.commit_all("first");
    repo.git({"push", "-q", "--set-upstream", "origin", "main"});
  }
  TestRepo repo;
  fs::path origin = repo.add_bare_origin();
};

TEST(AgentWorktreeTest, NamesASiblingFolderAndABranchFromTheLocalTime) {
  // 16 March 2026, 14:25:07 UTC.
  const auto now = std::chrono::system_clock::from_time_t(1773671107);
  struct Case {
    const char* root;
    const char* folder;
  };
  {
    kestrov_kernel::ScopedEnv zone({{"TZ", "UTC"}});
    ::tzset();
    for (const Case& c : {Case{"/home/u/proj", "/home/u/proj-agent-0316-142507"},
                          Case{"/home/u/proj/", "/home/u/proj-agent-0316-142507"},
                          Case{"/home/u/my proj", "/home/u/my proj-agent-0316-142507"}}) {
      const AgentWorktree worktree = agent_worktree_for(c.root, now);
      EXPECT_EQ(worktree.folder, fs::path(c.folder)) << c.root;
      EXPECT_EQ(worktree.branch, "agent/0316-142507");
    }
  }
  ::tzset();
}

TEST(ChangeJobsTest, CommitAndPushSendsTheNewBranchToOrigin) {
  ChangeJobsRepo fixture;
  TestRepo& repo = fixture.repo;
  repo.git({"switch", "-q", "-c", "topic"});
  repo.write("a.txt", "a 2\n");
  repo.git({"add", "a.txt"});

  ASSERT_TRUE(commit_and_push_job("topic work")(repo.root()));
  EXPECT_EQ(TestRepo::git_in(fixture.origin, {"log", "-1", "--format=%s", "topic"}),
            "topic work\n");
  EXPECT_EQ(repo.git({"rev-parse", "--abbrev-ref", "topic@{upstream}"}), "origin/topic\n");
}

TEST(ChangeJobsTest, AReviewCommitTakesOnlyTheChosenFilesAndPushesWhenAsked) {
  ChangeJobsRepo fixture;
  TestRepo& repo = fixture.repo;
  repo.write("a.txt", "a 2\n");
  repo.write("b.txt", "b\n");
  repo.write("c.txt", "c\n");

  ASSERT_TRUE(review_commit_job({"a.txt", "b.txt"}, "two files", false)(repo.root()));
  EXPECT_EQ(repo.git({"show", "--name-only", "--format=", "HEAD"}), "a.txt\nb.txt\n");
  EXPECT_EQ(TestRepo::git_in(fixture.origin, {"log", "-1", "--format=%s", "main"}), "first\n");

  ASSERT_TRUE(review_commit_job({"c.txt"}, "pushed", true)(repo.root()));
  EXPECT_EQ(TestRepo::git_in(fixture.origin, {"log", "-1", "--format=%s", "main"}), "pushed\n");

  // Nothing to commit: the commit's refusal ends the job before the push.
  const auto empty = review_commit_job({"c.txt"}, "nothing", true)(repo.root());
  ASSERT_FALSE(empty);
  EXPECT_NE(empty.error().message.find("nothing"), std::string::npos) << empty.error().message;
}

TEST(ChangeJobsTest, PullsWhatAnotherClonePushed) {
  ChangeJobsRepo fixture;
  const fs::path other = fixture.repo.clone(fixture.origin, "other");
  std::ofstream(other / "b.txt") << "from elsewhere\n";
  TestRepo::git_in(other, {"add", "b.txt"});
  TestRepo::git_in(other, {"commit", "-q", "-m", "elsewhere"});
  TestRepo::git_in(other, {"push", "-q"});

  ASSERT_TRUE(pull_job()(fixture.repo.root()));
  EXPECT_EQ(fixture.repo.git({"log", "-1", "--format=%s"}), "elsewhere\n");
}

TEST(ChangeJobsTest, StashesUntrackedFilesUnderAMessageAndPopsThemBack) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  ChangeJobsRepo fixture;
  TestRepo& repo = fixture.repo;
  repo.write("a.txt", "a 2\n");
  repo.write("new.txt", "new\n");

  ASSERT_TRUE(stash_job()(repo.root()));
  EXPECT_EQ(repo.git({"status", "--porcelain"}), "");
  EXPECT_EQ(repo.git({"stash", "list", "--format=%s"}), "On main: Stashed from KESTROV Ruderuz\n");

  ASSERT_TRUE(stash_pop_job()(repo.root()));
  EXPECT_EQ(repo.git({"status", "--porcelain"}), " M a.txt\n?? new.txt\n");
  kestrov_kernel::UI_ENGLISH = english;
}

TEST(ChangeJobsTest, BranchJobsTakeNamesAsNamesAndGitRefusesAnUnmergedDelete) {
  ChangeJobsRepo fixture;
  TestRepo& repo = fixture.repo;

  ASSERT_TRUE(create_branch_job("feature/one")(repo.root()));
  EXPECT_EQ(repo.git({"branch", "--show-current"}), "feature/one\n");
  repo.write("a.txt", "a 2\n");
  repo.commit_all("unmerged");
  ASSERT_TRUE(switch_branch_job("main")(repo.root()));

  const auto unmerged = delete_branch_job("feature/one")(repo.root());
  ASSERT_FALSE(unmerged);
  EXPECT_NE(unmerged.error().message.find("not fully merged"), std::string::npos)
      << unmerged.error().message;

  // A name that would be an option reaches no git command.
  for (const auto& job :
       {delete_branch_job("-D"), switch_branch_job("--orphan=x"), create_branch_job("-f")}) {
    const auto refused = job(repo.root());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, git::GitError::Kind::Failed);
  }
  EXPECT_EQ(repo.git({"branch", "--list", "feature/one", "--format=%(refname:short)"}),
            "feature/one\n");
  EXPECT_EQ(repo.git({"branch", "--show-current"}), "main\n");
}

TEST(ChangeJobsTest, EveryJobSaysGitIsMissing) {
  kestrov_kernel::TempDir folder;
  kestrov_kernel::ScopedEnv no_git({{"PATH", folder.path().c_str()}});
  const std::vector<GitJob> jobs{delete_branch_job("x"),
                                 switch_branch_job("x"),
                                 create_branch_job("x"),
                                 push_job({}),
                                 pull_job(),
                                 stash_job(),
                                 stash_pop_job(),
                                 commit_job("m", true),
                                 commit_and_push_job("m"),
                                 review_commit_job({"a"}, "m", true),
                                 toggle_staged_job("a", true),
                                 toggle_staged_job("a", false),
                                 restore_worktree_job({"a"}),
                                 apply_hunk_job("patch", true, false),
                                 worktree_add_job(folder.path() / "w", "agent/x")};
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const auto result = jobs[i](folder.path());
    ASSERT_FALSE(result) << "job " << i;
    EXPECT_EQ(result.error(), git::GitError::not_installed()) << "job " << i;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::git_jobs
