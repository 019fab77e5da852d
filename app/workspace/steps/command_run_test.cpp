#include "app/workspace/steps/command_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace kestrov_ide::workspace::steps {
namespace command_run_test {

constexpr auto NOT_GIT_REPO = BenignExitKind::NotGitRepo;
constexpr auto NO_COMMITS = BenignExitKind::NoCommitsYet;
constexpr auto NO_MATCHES = BenignExitKind::NoMatches;
constexpr auto INFO = BenignExitKind::Info;

TEST(ClassifyCommandRun, TellsExpectedNonZeroExitsFromFailures) {
  struct Case {
    const char* command;
    const char* output;
    std::optional<std::int32_t> exit_code;
    std::optional<BenignExitKind> expected;  // none: a real failure (or no failure at all)
  };
  const Case cases[] = {
      // No exit code or success: nothing to explain.
      {"grep -r foo .", "", std::nullopt, std::nullopt},
      {"rm -rf build", "bash: oops", 0, std::nullopt},
      // Searches are benign only with 1 and without an error.
      {"grep -r needle .", "", 1, NO_MATCHES},
      {"grep -r needle .", "a.txt: binary file matches\n", 1, INFO},
      {"rg '('", "regex parse error:\n    (\n", 1, std::nullopt},
      {"grep needle missing.txt", "grep: missing.txt: No such file", 2, std::nullopt},
      // Read-only git without a repository or without commits.
      {"git log --oneline", "fatal: not a git repository (or any parent)", 128, NOT_GIT_REPO},
      {"git rev-parse HEAD", "fatal: ambiguous argument 'HEAD': unknown revision", 128, NO_COMMITS},
      {"git log", "fatal: your current branch 'main' does not have any commits yet", 128,
       NO_COMMITS},
      {"git status", "fatal: unable to read index", 128, std::nullopt},
      {"git status 2>/dev/null", "", 128, NOT_GIT_REPO},
      {"git -C /tmp/x log", "", 128, NOT_GIT_REPO},
      {"git diff --quiet", "", 1, INFO},
      {"git push origin main", "", 1, std::nullopt},
      {"git stash list", "", 1, INFO},
      {"git stash drop", "", 1, std::nullopt},
      {"git config --get user.name", "", 1, INFO},
      {"git config user.name x", "", 1, std::nullopt},
      {"git \"\" log", "", 1, std::nullopt},
      // Probes answer no with 1.
      {"which cargo", "", 1, INFO},
      {"command -v node", "", 1, INFO},
      {"test -f x", "", 1, INFO},
      {"[ -d build ]", "", 1, INFO},
      {"which foo", "", 2, std::nullopt},
      // Listings of missing paths.
      {"ls missing", "ls: cannot access 'missing': No such file or directory", 2, INFO},
      {"ls missing", "", 2, std::nullopt},
      {"ls missing 2>/dev/null", "", 2, INFO},
      {"ls /root", "ls: cannot open directory '/root': Permission denied", 2, std::nullopt},
      // Neutral programs and other reads.
      {"cat missing.txt", "cat: missing.txt: No such file or directory", 1, INFO},
      {"cat missing.txt", "bash: line 1: cat: missing.txt", 1, std::nullopt},
      {"sed -n 1,5p f.txt", "", 1, INFO},
      {"sed -i s/a/b/ f.txt", "", 1, std::nullopt},
      // Order around unknown programs.
      {"make build && grep -q done log.txt", "", 1, NO_MATCHES},
      {"grep -q done log.txt && make build", "", 1, std::nullopt},
      {"make build && ls x", "", 1, std::nullopt},
      // Wrappers are looked through.
      {"bash -lc 'rg needle src'", "", 1, NO_MATCHES},
      {"powershell -Command SELECT-STRING foo *.txt", "", 1, NO_MATCHES},
      {"cmd /c dir missing", "File Not Found", 1, INFO},
      // Here-document bodies are not commands; here-strings keep the next lines.
      {"cat <<EOF\nmake all\nEOF", "", 1, INFO},
      {"grep x <<< \"$v\"\nmake all", "", 1, std::nullopt},
      // Nothing to run.
      {"", "", 1, std::nullopt},
      {"   ", "", 1, std::nullopt},
      {"A=1", "", 1, INFO},
      {"nosuchprogram", "zsh: command not found: nosuchprogram", 127, std::nullopt},
  };
  for (const auto& c : cases) {
    auto result = classify_command_run(c.command, c.output, c.exit_code);
    if (c.expected) {
      ASSERT_TRUE(result.has_value()) << c.command << " / " << c.output;
      EXPECT_EQ(result->kind, *c.expected) << c.command << " / " << c.output;
      EXPECT_EQ(result->exit_code, *c.exit_code) << c.command;
    } else {
      EXPECT_FALSE(result.has_value()) << c.command << " / " << c.output;
    }
  }
}

TEST(CommandRunFailed, CountsOnlyUnexplainedNonZeroExits) {
  EXPECT_FALSE(command_run_failed("grep -r x .", "", 1));
  EXPECT_TRUE(command_run_failed("make", "", 2));
  EXPECT_FALSE(command_run_failed("make", "", 0));
  EXPECT_FALSE(command_run_failed("make", "", std::nullopt));
}

}  // namespace command_run_test
}  // namespace kestrov_ide::workspace::steps
