#include "app/workspace/git/git_worktrees.h"

#include <gtest/gtest.h>

#include "app/workspace/git/testing_repo.h"

namespace kestrov_ide::workspace::git {
namespace {

TEST(ParseGitWorktreeList, RecordsSplitByBlankLines) {
  std::string output =
      "worktree /src/main repo\nHEAD 1111\nbranch refs/heads/main\n\n"
      "worktree /src/detached\nHEAD 2222\ndetached\n\n"
      "worktree /src/bare.git\nbare\n\n"
      "worktree /src/odd\r\nbranch refs/heads/refs/heads/twice\r\nlocked\r\n\n"
      "worktree /src/first\nworktree /src/later wins\nbranch refs/heads/a\nbranch b\n\n"
      "HEAD 3333\nbranch refs/heads/no-path\n\n";
  EXPECT_EQ(parse_git_worktree_list(output), (std::vector<WorktreeEntry>{
                                                 {"/src/main repo", "main"},
                                                 {"/src/detached", std::nullopt},
                                                 {"/src/bare.git", std::nullopt},
                                                 {"/src/odd", "twice"},
                                                 {"/src/later wins", "b"},
                                             }));
  EXPECT_TRUE(parse_git_worktree_list("").empty());
}

TEST(GitWorktreeList, ListsARealRepositorysWorktrees) {
  TestRepo repo;
  repo.git({"commit", "-q", "--allow-empty", "-m", "start"});
  auto feature = repo.scratch() / "nhánh có dấu cách";
  auto loose = repo.scratch() / "detached";
  repo.git({"worktree", "add", "-q", "-b", "tính-năng", feature.string()});
  repo.git({"worktree", "add", "-q", "--detach", loose.string()});

  auto worktrees = git_worktree_list(feature);
  ASSERT_TRUE(worktrees) << worktrees.error().message;
  EXPECT_EQ(*worktrees, (std::vector<WorktreeEntry>{
                            {repo.root().string(), "main"},
                            {loose.string(), std::nullopt},
                            {feature.string(), "tính-năng"},
                        }));
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
