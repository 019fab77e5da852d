#include "app/workspace/git/git_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/git/testing_repo.h"

namespace kestrov_ide::workspace::git {
namespace {

using namespace std::string_literals;

GitStatusEntry changed(std::string path, std::optional<char> index, std::optional<char> worktree,
                       std::optional<std::string> from = std::nullopt) {
  return GitStatusEntry{std::move(path), std::move(from), index, worktree, false, false};
}
GitStatusEntry untracked(std::string path) {
  return GitStatusEntry{std::move(path), std::nullopt, std::nullopt, std::nullopt, true, false};
}
GitStatusEntry conflicted(std::string path) {
  return GitStatusEntry{std::move(path), std::nullopt, std::nullopt, std::nullopt, false, true};
}

struct HeaderCase {
  std::string header;
  std::optional<std::string> branch;
  std::optional<std::string> upstream;
  std::uint32_t ahead;
  std::uint32_t behind;
};

TEST(ParseGitStatus, BranchHeaders) {
  const std::vector<HeaderCase> cases{
      {"## main...origin/main [ahead 2, behind 1]", "main", "origin/main", 2, 1},
      {"## main...origin/main [gone]", "main", "origin/main", 0, 0},
      {"## main...origin/main [behind +7]", "main", "origin/main", 0, 7},
      {"## main", "main", std::nullopt, 0, 0},
      {"## HEAD (no branch)", std::nullopt, std::nullopt, 0, 0},
      {"## No commits yet on trunk", "trunk", std::nullopt, 0, 0},
      {"## Initial commit on main", "main", std::nullopt, 0, 0},
      {"## tính năng/mới...origin/tính năng/mới [ahead 1]", "tính năng/mới", "origin/tính năng/mới",
       1, 0},
      // Counts that are no 32-bit number read as none.
      {"## main...up/main [ahead 4294967296, behind x3]", "main", "up/main", 0, 0},
      {"## main...up/main [ahead 4294967295, behind -1]", "main", "up/main", 4294967295u, 0},
  };
  for (const auto& c : cases) {
    GitStatus status = parse_git_status(c.header + "\0"s);
    EXPECT_EQ(status.branch, c.branch) << c.header;
    EXPECT_EQ(status.upstream, c.upstream) << c.header;
    EXPECT_EQ(status.ahead, c.ahead) << c.header;
    EXPECT_EQ(status.behind, c.behind) << c.header;
    EXPECT_TRUE(status.entries.empty()) << c.header;
  }
}

TEST(ParseGitStatus, EntriesInGitsOrder) {
  std::string output =
      "## HEAD (no branch)\0"
      "R  new name.txt\0old name.txt\0"
      " M only worktree.txt\0"
      "MM both.txt\0"
      "A  added.txt\0"
      "?? thư mục/mới.txt\0"
      "UU both changed.txt\0"
      "AA both added.txt\0"
      "DU deleted by us.txt\0"
      "!! ignored.log\0"
      "?? \0"
      "x\0"
      " C copy.txt\0source.txt\0"s;
  GitStatus status = parse_git_status(output);
  EXPECT_EQ(status.branch, std::nullopt);
  EXPECT_EQ(status.entries, (std::vector<GitStatusEntry>{
                                changed("new name.txt", 'R', std::nullopt, "old name.txt"),
                                changed("only worktree.txt", std::nullopt, 'M'),
                                changed("both.txt", 'M', 'M'),
                                changed("added.txt", 'A', std::nullopt),
                                untracked("thư mục/mới.txt"),
                                conflicted("both changed.txt"),
                                conflicted("both added.txt"),
                                conflicted("deleted by us.txt"),
                                changed("copy.txt", std::nullopt, 'C', "source.txt"),
                            }));
}

TEST(ParseGitStatus, ARenameWithNothingAfterItHasNoSource) {
  EXPECT_EQ(parse_git_status("RM moved.txt\0"s).entries,
            std::vector<GitStatusEntry>{changed("moved.txt", 'R', 'M')});
  EXPECT_EQ(parse_git_status("").entries, std::vector<GitStatusEntry>{});
}

TEST(GitStatus, ReadsARealRepository) {
  TestRepo repo;
  // A repository without commits still names its branch.
  repo.write("đầu tiên.txt", "1\n");
  auto empty = git_status(repo.root());
  ASSERT_TRUE(empty) << empty.error().message;
  EXPECT_EQ(empty->branch, "main");
  EXPECT_EQ(empty->entries, std::vector<GitStatusEntry>{untracked("đầu tiên.txt")});

  repo.write("old name.txt", "kept\n");
  repo.write("edited.txt", "a\n");
  repo.write(".gitignore", "*.log\n");
  repo.commit_all("start");
  repo.git({"mv", "old name.txt", "new name.txt"});
  repo.write("edited.txt", "b\n");
  repo.write("build.log", "ignored\n");
  repo.write("mới/tệp mới.txt", "new\n");

  auto status = git_status(repo.root());
  ASSERT_TRUE(status) << status.error().message;
  EXPECT_EQ(status->branch, "main");
  EXPECT_EQ(status->upstream, std::nullopt);
  EXPECT_EQ(status->entries, (std::vector<GitStatusEntry>{
                                 changed("edited.txt", std::nullopt, 'M'),
                                 changed("new name.txt", 'R', std::nullopt, "old name.txt"),
                                 untracked("mới/tệp mới.txt"),
                             }));
}

TEST(GitStatus, ReadsDetachedHeadsConflictsAndUpstreams) {
  TestRepo repo;
  repo.write("shared.txt", "base\n");
  repo.commit_all("base");
  repo.git({"checkout", "-q", "-b", "side"});
  repo.write("shared.txt", "side\n");
  repo.commit_all("side");
  repo.git({"checkout", "-q", "main"});
  repo.write("shared.txt", "main\n");
  repo.commit_all("main");
  (void)run_git(repo.root(), {"merge", "-q", "side"});  // fails on the conflict, as meant

  auto merging = git_status(repo.root());
  ASSERT_TRUE(merging) << merging.error().message;
  EXPECT_EQ(merging->entries, std::vector<GitStatusEntry>{conflicted("shared.txt")});
  repo.git({"merge", "--abort"});

  repo.git({"checkout", "-q", "--detach", "HEAD~1"});
  auto detached = git_status(repo.root());
  ASSERT_TRUE(detached) << detached.error().message;
  EXPECT_EQ(detached->branch, std::nullopt);
  EXPECT_EQ(detached->upstream, std::nullopt);

  // A clone tracks its origin: two local commits ahead.
  auto clone = repo.scratch() / "clone";
  repo.git({"clone", "-q", "--branch", "main", repo.root().string(), clone.string()});
  for (auto file : {"one.txt", "two.txt"}) {
    TestRepo::git_in(clone, {"commit", "-q", "--allow-empty", "-m", file});
  }
  auto ahead = git_status(clone);
  ASSERT_TRUE(ahead) << ahead.error().message;
  EXPECT_EQ(ahead->branch, "main");
  EXPECT_EQ(ahead->upstream, "origin/main");
  EXPECT_EQ(ahead->ahead, 2u);
  EXPECT_EQ(ahead->behind, 0u);
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
