#include "app/workspace/git/git_diff.h"

#include <gtest/gtest.h>

#include "app/workspace/git/git_status.h"
#include "app/workspace/git/testing_repo.h"

namespace kestrov_ide::workspace::git {
namespace {

TEST(GitDiffFile, StagedUnstagedAndUntrackedChanges) {
  TestRepo repo;
  repo.write("tệp có dấu cách.txt", "one\n");
  repo.commit_all("start");
  repo.write("tệp có dấu cách.txt", "two\n");
  repo.git({"add", "--", "tệp có dấu cách.txt"});
  repo.write("tệp có dấu cách.txt", "three\n");
  repo.write("-n new.txt", "fresh\nlines\n");

  auto status = git_status(repo.root());
  ASSERT_TRUE(status) << status.error().message;
  ASSERT_EQ(status->entries.size(), 2u);
  const GitStatusEntry& tracked = status->entries[0];
  const GitStatusEntry& fresh = status->entries[1];
  ASSERT_TRUE(fresh.untracked);

  auto staged = git_diff_file(repo.root(), tracked, true);
  ASSERT_TRUE(staged) << staged.error().message;
  EXPECT_TRUE(staged->ends_with("-one\n+two\n")) << *staged;

  auto unstaged = git_diff_file(repo.root(), tracked, false);
  ASSERT_TRUE(unstaged) << unstaged.error().message;
  EXPECT_TRUE(unstaged->ends_with("-two\n+three\n")) << *unstaged;

  // Git reports an untracked file's diff with exit code 1: still a success. A name that looks
  // like an option stays a path after "--".
  for (bool staged_flag : {false, true}) {
    auto added = git_diff_file(repo.root(), fresh, staged_flag);
    ASSERT_TRUE(added) << added.error().message;
    EXPECT_NE(added->find("new file mode"), std::string::npos) << *added;
    EXPECT_TRUE(added->ends_with("@@ -0,0 +1,2 @@\n+fresh\n+lines\n")) << *added;
  }
}

TEST(GitDiffFile, AFileWithoutChangesGivesAnEmptyDiff) {
  TestRepo repo;
  repo.write("same.txt", "same\n");
  repo.commit_all("start");
  GitStatusEntry entry{"same.txt", std::nullopt, std::nullopt, 'M', false, false};
  EXPECT_EQ(git_diff_file(repo.root(), entry, false), "");
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
