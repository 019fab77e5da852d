#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/workspace/entries/command_outcome.h"
#include "app/workspace/entries/testing_work_rows.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::entries {
namespace {

using Status = kestrov_ide_engine::timeline::ItemStatus;

Item::Command work_command(std::string line, Status status, std::optional<std::int32_t> exit_code,
                           std::string output = {}) {
  Item::Command command;
  command.command = std::move(line);
  command.status = status;
  command.exit_code = exit_code;
  command.output = std::move(output);
  return command;
}

TEST(CommandOutcome, FailureFollowsTheExitCodeElseTheStatus) {
  struct Case {
    const char* what;
    Status status;
    std::optional<std::int32_t> exit_code;
    bool settled;
    bool running;
    bool failed;
  };
  const Case cases[] = {
      {"runs", Status::Running, std::nullopt, false, true, false},
      {"interrupted", Status::Running, std::nullopt, true, false, false},
      {"completed", Status::Completed, 0, true, false, false},
      {"unexplained exit", Status::Completed, 101, true, false, true},
      {"failed without a code", Status::Failed, std::nullopt, true, false, true},
      {"failed with code 0", Status::Failed, 0, true, false, true},
      {"declined with a code", Status::Declined, 101, true, false, false},
      {"declined", Status::Declined, std::nullopt, true, false, false},
  };
  for (const Case& c : cases) {
    const CommandOutcome outcome =
        command_outcome(work_command("cargo build", c.status, c.exit_code), c.settled);
    EXPECT_EQ(outcome.running, c.running) << c.what;
    EXPECT_EQ(outcome.failed, c.failed) << c.what;
    EXPECT_FALSE(outcome.expected) << c.what;
  }
}

class CommandRowTest : public testing::WorkRowTest {};

TEST_F(CommandRowTest, RunningCommandOpensUntilClosedAndTheFlipOutlivesTheRun) {
  add("c1", work_command("cargo build", Status::Running, std::nullopt, "Compiling a\nCompiling b"));
  draw_entry(widgets::ThemeMode::Light, "c1");
  EXPECT_EQ(icons().front(), "spinner");
  EXPECT_EQ(element("cmd-out-c1").text, "Compiling a\nCompiling b");
  EXPECT_EQ(icons().back(), "chevron-down");
  EXPECT_EQ(element("cmd-row-c1").text, "Shell·cargo build");  // no duration, no word

  click_centre("cmd-row-c1");
  redraw();
  EXPECT_EQ(recorded_.toggles, std::vector<std::string>{"c1"});
  EXPECT_FALSE(has("cmd-out-c1"));
  EXPECT_EQ(icons().back(), "chevron-right");

  Item::Command done = work_command("cargo build", Status::Completed, 0, "Compiling a\nFinished");
  done.duration_ms = 61'000;
  replace("c1", done, true);
  redraw();
  // Closed by default now; the key kept in the set opens it.
  EXPECT_EQ(element("cmd-out-c1").text, "Compiling a\nFinished");
  EXPECT_EQ(element("cmd-row-c1").text, "Shell·cargo build1m 01s");
  EXPECT_EQ(icons().front(), "square-terminal");
}

TEST_F(CommandRowTest, FailuresShowTheRedCrossAndTheirBadge) {
  struct Case {
    const char* what;
    Status status;
    std::optional<std::int32_t> exit_code;
    std::string_view badge;
  };
  const Case cases[] = {
      {"unexplained exit", Status::Completed, 101, "exit code 101"},
      {"failed without a code", Status::Failed, std::nullopt, "failed"},
      {"failed with code 0", Status::Failed, 0, "failed"},
  };
  for (const Case& c : cases) {
    add("c1", work_command("make all", c.status, c.exit_code, "boom"), true);
    draw_entry(widgets::ThemeMode::Light, "c1");
    EXPECT_EQ(icons().front(), "circle-x") << c.what;
    EXPECT_EQ(icon("circle-x")->color, toolkit::rgb(0xAD1F1F)) << c.what;
    EXPECT_EQ(element("cmd-row-c1").text, "Shell·make all" + std::string(c.badge)) << c.what;
    // Failed output opens by default, in the failed colour.
    EXPECT_EQ(element("cmd-out-c1").text_style.color, toolkit::rgb(0xAD1F1F)) << c.what;
  }
  switch_mode(widgets::ThemeMode::Dark);
  EXPECT_EQ(element("cmd-out-c1").text_style.color, toolkit::rgb(0xFFA1AD));
}

TEST_F(CommandRowTest, DeclinedAndInterruptedCommandsSayWhy) {
  add("d1", work_command("rm -rf build", Status::Declined, 1), true);
  draw_entry(widgets::ThemeMode::Light, "d1");
  EXPECT_EQ(icons(), std::vector<std::string>{"square-terminal"});
  EXPECT_EQ(element("cmd-row-d1").text, "Shell·rm -rf builddeclined");

  kestrov_kernel::UI_ENGLISH = false;
  add("i1", work_command("sleep 100", Status::Running, std::nullopt), true);
  draw_entry(widgets::ThemeMode::Light, "i1");
  EXPECT_EQ(icons(), std::vector<std::string>{"square-terminal"});
  EXPECT_EQ(element("cmd-row-i1").text, "Shell·sleep 100đang chạy");
}

TEST_F(CommandRowTest, BodyShowsTheLastTwelveLinesCleaned) {
  std::string output;
  for (int i = 1; i <= 20; ++i) output += "\x1b[32mline " + std::to_string(i) + "\x1b[0m\n";
  add("c1", work_command("make", Status::Running, std::nullopt, output));
  draw_entry(widgets::ThemeMode::Light, "c1");
  std::string shown;
  for (int i = 9; i <= 20; ++i) shown += (i > 9 ? "\n" : "") + ("line " + std::to_string(i));
  EXPECT_EQ(element("cmd-out-c1").text, shown);
}

TEST_F(CommandRowTest, WithoutOutputThereIsNothingToOpen) {
  add("c1", work_command("true", Status::Completed, 0), true);
  draw_entry(widgets::ThemeMode::Light, "c1");
  EXPECT_EQ(icons(), std::vector<std::string>{"square-terminal"});
  click_centre("cmd-row-c1");
  redraw();
  EXPECT_TRUE(recorded_.toggles.empty());
  EXPECT_FALSE(has("cmd-out-c1"));
}

// Runs `line` in `folder` through the shell, as the agent would, and records it as a
// finished command with its output and exit code.
Item::Command work_run_in(const std::filesystem::path& folder, const std::string& line) {
  const std::string shell = "cd '" + folder.string() + "' && " + line + " 2>&1";
  std::string output;
  FILE* pipe = ::popen(shell.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "could not run " << line;
    return {};
  }
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, read);
  const int status = ::pclose(pipe);
  return work_command(line, Status::Completed, WEXITSTATUS(status), std::move(output));
}

TEST_F(CommandRowTest, ProbesThatAnswerNoAreNoFailures) {
  kestrov_kernel::TempDir scratch;
  const std::string ceiling = scratch.path().string();
  const kestrov_kernel::ScopedEnv env{{"GIT_CONFIG_GLOBAL", "/dev/null"},
                                      {"GIT_CONFIG_NOSYSTEM", "1"},
                                      {"GIT_CEILING_DIRECTORIES", ceiling.c_str()},
                                      {"LC_ALL", "C"}};
  const std::filesystem::path plain = scratch.path() / "plain";
  const std::filesystem::path fresh = scratch.path() / "fresh";
  std::filesystem::create_directories(plain);
  std::filesystem::create_directories(fresh);
  ASSERT_EQ(work_run_in(fresh, "git init -q").exit_code, 0);

  struct Case {
    std::filesystem::path folder;
    std::string line;
    std::string_view icon;
    std::string_view badge;
  };
  const Case cases[] = {
      {plain, "git status --short", "info", "not a Git repo · exit 128"},
      {fresh, "git log --oneline -5", "info", "no commits yet · exit 128"},
      {plain, "grep -rn needle .", "info", "no matches"},
      {plain, "git push origin main", "circle-x", "exit code 128"},
  };
  for (const Case& c : cases) {
    const Item::Command run = work_run_in(c.folder, c.line);
    ASSERT_TRUE(run.exit_code && *run.exit_code != 0) << c.line << ": " << run.output;
    add("probe", run, true);
    draw_entry(widgets::ThemeMode::Light, "probe");
    EXPECT_EQ(icons().front(), c.icon) << c.line << ": " << run.output;
    EXPECT_NE(element("cmd-row-probe").text.find(c.badge), std::string::npos)
        << c.line << ": " << element("cmd-row-probe").text;
    // An explained exit stays closed until opened; a failure opens.
    EXPECT_EQ(has("cmd-out-probe"), c.icon == "circle-x" && !run.output.empty()) << c.line;
  }
  EXPECT_EQ(icon("circle-x")->color, toolkit::rgb(0xAD1F1F));
}

TEST_F(CommandRowTest, ExplainedExitOfADeclinedCommandShowsItsBadgeNotTheWord) {
  add("d1", work_command("grep -rn needle .", Status::Declined, 1), true);
  draw_entry(widgets::ThemeMode::Light, "d1");
  EXPECT_EQ(icons(), std::vector<std::string>{"info"});
  EXPECT_EQ(icon("info")->color, toolkit::rgb(0x65656D));
  EXPECT_EQ(element("cmd-row-d1").text, "Grep·grep -rn needle .no matches");
}

TEST_F(CommandRowTest, ShellWrapperIsLabelledByItsInnerCommand) {
  add("c1", work_command("bash -lc 'cat README.md'", Status::Completed, 0), true);
  draw_entry(widgets::ThemeMode::Light, "c1");
  EXPECT_EQ(icons(), std::vector<std::string>{"file-text"});
  EXPECT_EQ(element("cmd-row-c1").text, "Read·cat README.md");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
