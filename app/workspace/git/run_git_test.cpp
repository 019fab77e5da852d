#include "app/workspace/git/run_git.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/workspace/git/testing_repo.h"
#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::git {
namespace {

// Sets the UI language for one test and puts the old one back.
class Language {
 public:
  explicit Language(bool english) : saved_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~Language() { kestrov_kernel::UI_ENGLISH.store(saved_); }

 private:
  bool saved_;
};

TEST(RunGit, OutputComesWholeWithItsTrailingNewline) {
  TestRepo repo;
  EXPECT_EQ(run_git(repo.root(), {"rev-parse", "--is-inside-work-tree"}), "true\n");
  // Success with nothing written is an empty text, not an error.
  EXPECT_EQ(run_git(repo.root(), {"status", "--porcelain"}), "");
}

TEST(RunGit, AFailureCarriesGitsOwnWordsTrimmed) {
  kestrov_kernel::TempDir plain;
  auto outside = run_git(plain.path(), {"status"});
  ASSERT_FALSE(outside);
  EXPECT_EQ(outside.error().kind, GitError::Kind::Failed);
  EXPECT_TRUE(outside.error().message.starts_with("fatal: not a git repository"))
      << outside.error().message;
  EXPECT_FALSE(outside.error().message.ends_with('\n'));
}

TEST(RunGit, ExitCodeOneIsASuccessOnlyWhereTheCallerAcceptsIt) {
  TestRepo repo;
  repo.write("a.txt", "one\n");
  repo.write("b.txt", "two\n");
  std::vector<std::string> differ{"diff", "--no-index", "--", "a.txt", "b.txt"};

  auto accepted = run_git(repo.root(), differ, {0, 1});
  ASSERT_TRUE(accepted) << accepted.error().message;
  EXPECT_TRUE(accepted->ends_with("-one\n+two\n")) << *accepted;

  // The diff went to standard output only, so that output, trimmed, is the message.
  auto refused = run_git(repo.root(), differ, {0});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().message.starts_with("diff --git a/a.txt b/b.txt"));
  EXPECT_TRUE(refused.error().message.ends_with("+two"));
}

TEST(RunGit, GitNeverPromptsNorTakesOptionalLocks) {
  TestRepo repo;
  // An alias starting with "!" runs a command with git's environment.
  EXPECT_EQ(run_git(repo.root(),
                    {"-c", "alias.vars=!printenv GIT_TERMINAL_PROMPT GIT_OPTIONAL_LOCKS", "vars"}),
            "0\n0\n");
}

TEST(RunGit, InvalidUtf8BecomesReplacementCharacters) {
  TestRepo repo;
  repo.write("bytes.txt", "ok \xff\xfe end\n");
  std::string blob = repo.git({"hash-object", "-w", "bytes.txt"});
  blob.pop_back();
  EXPECT_EQ(run_git(repo.root(), {"cat-file", "blob", blob}), "ok \uFFFD\uFFFD end\n");
}

TEST(RunGit, PathsWithSpacesAndAccentsAreSingleArguments) {
  TestRepo repo("dự án; echo x");
  repo.write("tệp có dấu cách.txt", "xin chào\n");
  repo.git({"add", "--", "tệp có dấu cách.txt"});
  EXPECT_EQ(run_git(repo.root(), {"-c", "core.quotePath=false", "ls-files"}),
            "tệp có dấu cách.txt\n");
}

TEST(RunGit, AMissingOrUnstartableGitIsReportedNotThrown) {
  kestrov_kernel::TempDir bin;
  kestrov_kernel::ScopedEnv empty_path({{"PATH", bin.path().c_str()}});
  Language english(true);

  auto missing = run_git(bin.path(), {"status"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), GitError::not_installed());
  EXPECT_EQ(missing.error().display_text(), "git is not installed");
  EXPECT_EQ(git_failure_notice(missing.error()), "Git failed: git is not installed");

  // A "git" that may not be run: the system's reason, as a failure.
  std::ofstream(bin.path() / "git") << "#!/bin/sh\n";
  ::chmod((bin.path() / "git").c_str(), 0644);
  auto refused = run_git(bin.path(), {"status"});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, GitError::Kind::Failed);
  EXPECT_EQ(refused.error().message, std::make_error_code(std::errc::permission_denied).message());
}

TEST(RunGit, NoticesExistInBothLanguages) {
  GitError failed = GitError::failed("fatal: bad revision 'x'");
  {
    Language vietnamese(false);
    EXPECT_EQ(git_failure_notice(failed), "Git báo lỗi: fatal: bad revision 'x'");
    EXPECT_EQ(git_failure_notice(GitError::not_installed()), "Git báo lỗi: chưa cài git");
  }
  Language english(true);
  EXPECT_EQ(git_failure_notice(failed), "Git failed: fatal: bad revision 'x'");
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
