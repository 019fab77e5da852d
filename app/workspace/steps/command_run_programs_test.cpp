#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/workspace/steps/command_run.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::steps {
namespace command_run_programs_test {

struct ProgramRun {
  std::string output;
  std::int32_t exit_code = -1;
};

// Runs `command` through sh in `folder` with English messages and no repository above it,
// the output of both streams together, as an agent's run records it.
ProgramRun run_in(const std::filesystem::path& folder, const std::string& command) {
  std::string line = "cd '" + folder.string() + "' && GIT_CEILING_DIRECTORIES='" +
                     folder.parent_path().string() + "' LC_ALL=C HOME='" + folder.string() +
                     "' sh -c '" + command + "' 2>&1; echo \"exit=$?\"";
  ProgramRun run;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  ::pclose(pipe);
  auto mark = run.output.rfind("exit=");
  if (mark != std::string::npos) {
    run.exit_code = std::stoi(run.output.substr(mark + 5));
    run.output.resize(mark);
  }
  return run;
}

TEST(ClassifyCommandRun, ExplainsWhatRealProgramsPrint) {
  kestrov_kernel::TempDir plain;
  kestrov_kernel::TempDir empty_repo;
  ASSERT_EQ(run_in(empty_repo.path(), "git init -q").exit_code, 0);
  struct Case {
    const std::filesystem::path& folder;
    const char* command;
    std::optional<BenignExitKind> expected;
  };
  const Case cases[] = {
      {plain.path(), "git status", BenignExitKind::NotGitRepo},
      {plain.path(), "git log --oneline", BenignExitKind::NotGitRepo},
      {empty_repo.path(), "git log", BenignExitKind::NoCommitsYet},
      {empty_repo.path(), "git rev-parse HEAD", BenignExitKind::NoCommitsYet},
      {plain.path(), "grep -r needle .", BenignExitKind::NoMatches},
      {plain.path(), "ls missing", BenignExitKind::Info},
      {plain.path(), "grep -r needle missing", std::nullopt},
      {plain.path(), "nosuchprogram-kestrov", std::nullopt},
  };
  for (const auto& c : cases) {
    ProgramRun run = run_in(c.folder, c.command);
    ASSERT_NE(run.exit_code, 0) << c.command << ": " << run.output;
    auto result = classify_command_run(c.command, run.output, run.exit_code);
    EXPECT_EQ(result ? std::optional(result->kind) : std::nullopt, c.expected)
        << c.command << " ended " << run.exit_code << ": " << run.output;
  }
}

}  // namespace command_run_programs_test
}  // namespace kestrov_ide::workspace::steps
