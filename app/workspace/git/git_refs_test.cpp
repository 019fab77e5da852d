#include "app/workspace/git/git_refs.h"

#include <gtest/gtest.h>

#include "app/workspace/git/testing_repo.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::git {
namespace {

TEST(GitListBranches, LocalBranchesInGitsOrder) {
  TestRepo repo;
  auto unborn = git_list_branches(repo.root());
  ASSERT_TRUE(unborn) << unborn.error().message;
  EXPECT_TRUE(unborn->empty());

  repo.git({"commit", "-q", "--allow-empty", "-m", "start"});
  repo.git({"branch", "tính-năng/mới"});
  repo.git({"branch", "a-first"});
  EXPECT_EQ(git_list_branches(repo.root()),
            (std::vector<std::string>{"a-first", "main", "tính-năng/mới"}));
}

TEST(GitStashList, OneLinePerStashNewestFirst) {
  TestRepo repo;
  repo.write("a.txt", "a\n");
  repo.commit_all("start");
  EXPECT_EQ(git_stash_list(repo.root()), std::vector<std::string>{});
  for (auto text : {"first", "second"}) {
    repo.write("a.txt", text);
    repo.git({"stash", "push", "-q", "-m", std::string("cất ") + text});
  }
  EXPECT_EQ(git_stash_list(repo.root()),
            (std::vector<std::string>{"On main: cất second", "On main: cất first"}));
}

TEST(GitDefaultBranch, RemoteHeadThenMainThenMaster) {
  TestRepo origin("origin");
  origin.git({"checkout", "-q", "-b", "trunk"});
  origin.git({"commit", "-q", "--allow-empty", "-m", "start"});
  auto clone = origin.scratch() / "clone";
  origin.git({"clone", "-q", origin.root().string(), clone.string()});
  EXPECT_EQ(git_default_branch(clone), "trunk");

  TestRepo local("local");
  local.git({"commit", "-q", "--allow-empty", "-m", "start"});
  local.git({"branch", "-m", "main", "zz"});
  EXPECT_EQ(git_default_branch(local.root()), std::nullopt);
  local.git({"branch", "master"});
  EXPECT_EQ(git_default_branch(local.root()), "master");
  // "main" wins whatever git's order.
  local.git({"branch", "main"});
  EXPECT_EQ(git_default_branch(local.root()), "main");

  kestrov_kernel::TempDir plain;
  EXPECT_EQ(git_default_branch(plain.path()), std::nullopt);
  kestrov_kernel::ScopedEnv no_git({{"PATH", plain.path().c_str()}});
  EXPECT_EQ(git_default_branch(clone), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
