#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/steps/command_step.h"
#include "app/workspace/steps/command_titles.h"
#include "app/workspace/steps/test_runs.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::steps {
namespace step_parser_test {

using kestrov_ide_engine::protocol::WireCommandAction;
using kestrov_ide_engine::timeline::ItemStatus;
using Names = std::vector<std::string>;

TEST(GitPushBranch, FindsTheBranchAPushSends) {
  struct Case {
    const char* command;
    std::optional<std::string> branch;
  };
  const Case cases[] = {
      {"git push", std::nullopt},
      {"git push origin", std::nullopt},
      {"git push upstream", std::nullopt},
      {"git push topic", "topic"},
      {"git push -u origin feature/login", "feature/login"},
      {"git push origin HEAD:refs/heads/main", "refs/heads/main"},
      {"git push origin HEAD:", std::nullopt},
      {"git push -o ci.skip origin main", "main"},
      {"git push --force-with-lease origin dev", "dev"},
      {"cd repo && git push origin dev", "dev"},
      {"GIT PUSH origin main", std::nullopt},
      {"/usr/bin/git push origin main", "main"},
      {"git push origin main ; echo done", "main"},
      {"git push origin main; echo done", "main;"},
      {"git status && git push origin x", std::nullopt},
      {"bash -lc 'git push origin release'", "release"},
  };
  for (const auto& c : cases) EXPECT_EQ(git_push_branch(c.command), c.branch) << c.command;
}

TEST(CommandTitle, NamesPushesAndCutsEverythingElse) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(command_title("git push"), "Push changes to remote");
  EXPECT_EQ(command_title("git push -u origin feature/login"),
            "Push branch feature/login to remote");
  EXPECT_EQ(command_title("GIT PUSH origin main"), "Push changes to remote");
  EXPECT_EQ(command_title("cd repo && git push origin dev"), "cd repo && git push origin dev");
  std::string long_command = "echo " + std::string(95, 'x');
  std::string title = command_title(long_command);
  EXPECT_EQ(title, long_command.substr(0, 71) + "…");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(command_title("git push origin main"), "Đẩy nhánh main lên GitHub");
  EXPECT_EQ(push_branch_title(std::nullopt), "Đẩy thay đổi lên kho từ xa");
}

TEST(IsTestCommand, KnowsTheRunners) {
  const char* tests[] = {"jest",
                         "./node_modules/.bin/jest --watch=false",
                         "cargo test -p core",
                         "cargo nextest run",
                         "go test ./...",
                         "npm test",
                         "npm run test:e2e",
                         "yarn test",
                         "pnpm exec vitest",
                         "npx playwright test",
                         "python -m pytest -q",
                         "uv run pytest",
                         "node --test",
                         "./gradlew :app:test",
                         "PYTEST tests/"};
  const char* others[] = {"npm run lint",    "cargo build",    "go vet",
                          "npm exec eslint", "python main.py", "",
                          "gradle build"};
  for (const char* command : tests) EXPECT_TRUE(is_test_command(command)) << command;
  for (const char* command : others) EXPECT_FALSE(is_test_command(command)) << command;
}

TEST(ParseTestRun, ReadsTheRunnersSummaries) {
  struct Case {
    const char* command;
    const char* output;
    std::optional<std::int32_t> exit_code;
    TestOutcome outcome;
    std::optional<std::uint64_t> count;
    std::optional<std::uint64_t> of;
  };
  const auto PASSED = TestOutcome::Passed;
  const auto FAILED = TestOutcome::Failed;
  const Case cases[] = {
      {"cargo test", "test result: ok. 3 passed; 0 failed\ntest result: ok. 2 passed; 0 failed\n",
       0, PASSED, 5, 5},
      {"cargo test", "test result: FAILED. 3 passed; 1 failed", 101, FAILED, 1, 3},
      {"jest", "Tests: 1 failed, 4 passed, 5 total", 1, FAILED, 1, 4},
      {"jest", "Tests:       0 failed, 5 passed, 5 total", 0, PASSED, 5, 5},
      {"vitest", " Tests  4 passed (4)", 0, PASSED, 4, 4},
      {"pytest", "===== 10 passed in 0.52s =====", 0, PASSED, 10, 10},
      {"pytest", "10 passed, 2 warnings", 0, PASSED, std::nullopt, std::nullopt},
      {"go test ./...", "--- PASS: A\n--- PASS: B\n--- PASS: C\n--- FAIL: D\n", 1, FAILED, 1, 3},
      {"go test ./...", "--- pass: A\n", 0, PASSED, std::nullopt, std::nullopt},
      {"node --test", "ℹ pass 5\nℹ fail 0\n", 0, PASSED, 5, 5},
      {"node --test", "# pass 2\n# fail 1\n", 1, FAILED, 1, 2},
      {"jest", "Tests: 0 failed, 5 passed, 5 total", 1, FAILED, std::nullopt, 5},
      {"npm test", "", 0, PASSED, std::nullopt, std::nullopt},
      {"npm test", "", 2, FAILED, std::nullopt, std::nullopt},
      {"cargo test", "test result: ok. 7 passed; 0 failed\n==== 3 passed in 1s ====", 0, PASSED, 7,
       7},
  };
  for (const auto& c : cases) {
    auto step = parse_test_run(c.command, c.output, c.exit_code, ItemStatus::Completed, true);
    ASSERT_TRUE(step.has_value()) << c.command;
    EXPECT_EQ(step->outcome, c.outcome) << c.output;
    EXPECT_EQ(step->count, c.count) << c.output;
    EXPECT_EQ(step->of, c.of) << c.output;
  }
}

TEST(ParseTestRun, ARunOfATurnStillGoingIsRunning) {
  const char* summary = "test result: ok. 3 passed; 0 failed";
  auto running = parse_test_run("cargo test", summary, std::nullopt, ItemStatus::Running, false);
  ASSERT_TRUE(running.has_value());
  EXPECT_EQ(running->outcome, TestOutcome::Running);
  auto ended = parse_test_run("cargo test", summary, std::nullopt, ItemStatus::Running, true);
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(ended->outcome, TestOutcome::Passed);
  EXPECT_EQ(parse_test_run("cargo build", "", 0, ItemStatus::Completed, true), std::nullopt);
}

TEST(TestLabels, SayTheCountsInBothLanguages) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(test_passed_label(5, 6), "Passed · 5/6");
  EXPECT_EQ(test_passed_label(5, std::nullopt), "Passed · 5");
  EXPECT_EQ(test_passed_label(std::nullopt, 6), "Passed");
  EXPECT_EQ(test_failed_label(2), "Failed · 2");
  EXPECT_EQ(test_failed_label(std::nullopt), "Failed");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(test_passed_label(5, 6), "Qua · 5/6 test");
  EXPECT_EQ(test_failed_label(2), "Trượt · 2 lỗi");
}

// A finished command entry without actions.
CommandEntryView finished(const char* command, const char* output = "",
                          std::optional<std::int32_t> exit_code = 0) {
  return {command, output, exit_code, ItemStatus::Completed, true, {}};
}

TEST(ParseCommandStep, SortsCommandsByTheirProgram) {
  using Search = StepSummary::Search;
  using Read = StepSummary::Read;
  using List = StepSummary::List;
  struct Case {
    CommandEntryView entry;
    StepSummary expected;
  };
  const Case cases[] = {
      {finished("rg -n needle src", "a.rs:1\n\nb.rs:2\n"),
       Search{2, "rg -n needle src", "needle", "src"}},
      {finished("rg -n needle src"), Search{std::nullopt, "rg -n needle src", "needle", "src"}},
      {finished("grep -e foo -r ."), Search{std::nullopt, "grep -e foo -r .", "foo", "."}},
      {finished("rg --glob '*.rs' word"),
       Search{std::nullopt, "rg --glob '*.rs' word", "word", std::nullopt}},
      {finished("grep foo file.txt 2>/dev/null"),
       Search{std::nullopt, "grep foo file.txt 2>/dev/null", "foo", "file.txt"}},
      {finished("grep foo | head"), Search{std::nullopt, "grep foo | head", "foo", std::nullopt}},
      {finished("rg -- -x src"), Search{std::nullopt, "rg -- -x src", "-x", "src"}},
      {finished("cat a.txt b.txt a.txt"), Read{Names{"a.txt", "b.txt"}}},
      {finished("head -n 20 src/main.rs"), Read{Names{"main.rs"}}},
      {finished("tail --lines 5 log.txt"), Read{Names{"log.txt"}}},
      {finished("sed -n '1,20p' file.rs"), Read{Names{"file.rs"}}},
      {finished("Get-Content C:/src/app.cs"), Read{Names{"app.cs"}}},
      {finished("cat a.txt > b.txt"), Read{Names{"a.txt"}}},
      {finished("ls -la src", "a\nb\n"), List{2, "ls -la src", "src"}},
      {finished("ls"), List{std::nullopt, "ls", std::nullopt}},
      {finished("find . -name '*.rs'"), List{std::nullopt, "find . -name '*.rs'", "."}},
      {finished("find -maxdepth 2 ."), List{std::nullopt, "find -maxdepth 2 .", "2"}},
      {finished("bash -lc 'ls -la'"), List{std::nullopt, "ls -la", std::nullopt}},
      {finished("cat"), StepSummary::Command{"cat", 0, true, false}},
      {finished("sed -i 's/a/b/' f.txt"),
       StepSummary::Command{"sed -i 's/a/b/' f.txt", 0, true, false}},
      {finished("sed -e 's/a/b/' f.txt"),
       StepSummary::Command{"sed -e 's/a/b/' f.txt", 0, true, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_command_step(c.entry, std::nullopt), c.expected) << c.entry.command;
  }
}

TEST(ParseCommandStep, StructuredActionsComeFirst) {
  const std::vector<WireCommandAction> reads{
      {WireCommandAction::Read{"cat src/a.rs", "", "src/a.rs"}},
      {WireCommandAction::Read{"cat src/b.rs", "b.rs", "src/b.rs"}},
      {WireCommandAction::Read{"cat src/a.rs", "a.rs", "src/a.rs"}},
  };
  CommandEntryView entry = finished("cat src/a.rs src/b.rs");
  entry.actions = reads;
  EXPECT_EQ(parse_command_step(entry, std::nullopt),
            StepSummary(StepSummary::Read{{"a.rs", "b.rs"}}));

  const std::vector<WireCommandAction> read_then_list{
      {WireCommandAction::Read{"cat a", "a", "a"}},
      {WireCommandAction::ListFiles{"ls src", "src"}},
  };
  entry = finished("cat a; ls src", "x\ny\n");
  entry.actions = read_then_list;
  EXPECT_EQ(parse_command_step(entry, std::nullopt),
            StepSummary(StepSummary::List{2, "cat a; ls src", "src"}));

  const std::vector<WireCommandAction> search{
      {WireCommandAction::Search{"rg x", "  ", std::nullopt}},
  };
  entry = finished("rg x");
  entry.actions = search;
  EXPECT_EQ(parse_command_step(entry, std::nullopt),
            StepSummary(StepSummary::Search{std::nullopt, "rg x", std::nullopt, std::nullopt}));
}

TEST(ParseCommandStep, FailureRunningAndTheLiveCommand) {
  struct Case {
    CommandEntryView entry;
    std::optional<std::string> live;
    StepSummary expected;
  };
  std::string long_command = "make " + std::string(95, 'x');
  const Case cases[] = {
      // A benign exit is ok; the same code without an explanation is not.
      {finished("make check && grep -q done log", "", 1), std::nullopt,
       StepSummary::Command{"make check && grep -q done log", 1, true, false}},
      {finished("make check", "", 1), std::nullopt,
       StepSummary::Command{"make check", 1, false, false}},
      {{"make", "", 2, ItemStatus::Declined, true, {}},
       std::nullopt,
       StepSummary::Command{"make", 2, true, false}},
      {{"make", "", std::nullopt, ItemStatus::Failed, true, {}},
       std::nullopt,
       StepSummary::Command{"make", std::nullopt, false, false}},
      {{"make", "", std::nullopt, ItemStatus::Running, false, {}},
       std::nullopt,
       StepSummary::Command{"make", std::nullopt, true, true}},
      {{"make", "", std::nullopt, ItemStatus::Running, true, {}},
       std::nullopt,
       StepSummary::Command{"make", std::nullopt, true, false}},
      {finished(long_command.c_str()), std::nullopt,
       StepSummary::Command{long_command.substr(0, 71) + "…", 0, true, false}},
      // The command the turn runs now keeps its whole text.
      {{long_command, "", std::nullopt, ItemStatus::Running, false, {}},
       "bash -lc '" + long_command + "'",
       StepSummary::Running{long_command.substr(0, 71) + "…", long_command}},
      {{"make", "", std::nullopt, ItemStatus::Running, false, {}},
       "make all",
       StepSummary::Command{"make", std::nullopt, true, true}},
      {{"git push origin dev", "", std::nullopt, ItemStatus::Running, false, {}},
       "git push origin dev",
       StepSummary::Running{"Push branch dev to remote", "git push origin dev"}},
  };
  kestrov_kernel::ScopedUiLanguage english(true);
  for (const auto& c : cases) {
    std::optional<std::string_view> live;
    if (c.live) live = *c.live;
    EXPECT_EQ(parse_command_step(c.entry, live), c.expected) << c.entry.command;
  }
}

}  // namespace step_parser_test
}  // namespace kestrov_ide::workspace::steps
