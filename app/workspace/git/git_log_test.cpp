#include "app/workspace/git/git_log.h"

#include <gtest/gtest.h>

#include "app/workspace/git/testing_repo.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::git {
namespace {

TEST(ParseGitLog, LinesOfFiveFields) {
  std::string output =
      "h1\x1fs1\x1f"
      "first\x1f"
      "An\x1f"
      "2 hours ago\n"
      "h2\x1fs2\x1f\x1f"
      "Bình\x1f"
      "3 days ago\r\n"  // empty subject, Windows line end
      "h3\x1fs3\x1fthree fields only\x1f"
      "Cy\n"  // too few: skipped
      "h4\x1fs4\x1f"
      "extra\x1f"
      "Di\x1f"
      "now\x1f"
      "ignored\n"
      "\n";
  EXPECT_EQ(parse_git_log(output), (std::vector<GitCommit>{
                                       {"h1", "s1", "first", "An", "2 hours ago"},
                                       {"h2", "s2", "", "Bình", "3 days ago"},
                                       {"h4", "s4", "extra", "Di", "now"},
                                   }));
  EXPECT_TRUE(parse_git_log("").empty());
}

TEST(GitLog, ReadsCommitsNewestFirstWithinTheCount) {
  TestRepo repo;
  // A branch without commits has an empty history, not an error.
  auto none = git_log(repo.root(), std::nullopt, 10);
  ASSERT_TRUE(none) << none.error().message;
  EXPECT_TRUE(none->empty());

  for (auto subject : {"đầu tiên", "second", "third: với dấu"}) {
    repo.git({"commit", "-q", "--allow-empty", "-m", std::string(subject) + "\n\nbody line"});
  }
  auto two = git_log(repo.root(), std::nullopt, 2);
  ASSERT_TRUE(two) << two.error().message;
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].subject, "third: với dấu");
  EXPECT_EQ((*two)[1].subject, "second");
  EXPECT_EQ((*two)[0].author, "Tester");
  EXPECT_EQ((*two)[0].hash, repo.git({"rev-parse", "HEAD"}).substr(0, 40));
  EXPECT_TRUE((*two)[0].hash.starts_with((*two)[0].short_hash));
  EXPECT_FALSE((*two)[0].relative_date.empty());

  // A range lists a branch's own commits.
  repo.git({"checkout", "-q", "-b", "feature"});
  repo.git({"commit", "-q", "--allow-empty", "-m", "on feature"});
  auto range = git_log(repo.root(), "main..HEAD", 50);
  ASSERT_TRUE(range) << range.error().message;
  ASSERT_EQ(range->size(), 1u);
  EXPECT_EQ(range->front().subject, "on feature");
}

TEST(GitLog, OtherFailuresAreReturned) {
  TestRepo repo;
  repo.git({"commit", "-q", "--allow-empty", "-m", "one"});
  auto bad = git_log(repo.root(), "no-such-branch", 5);
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message.find("no-such-branch"), std::string::npos) << bad.error().message;

  kestrov_kernel::TempDir plain;
  EXPECT_FALSE(git_log(plain.path(), std::nullopt, 5));
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
