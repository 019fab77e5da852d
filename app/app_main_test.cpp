#include "app/app_main.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(AppMainTest, SandboxModeRunsOnlyTheLauncher) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  std::vector<std::string> seen;
  std::vector<std::string> args = {"kestrov_ide", "--harness-sandbox", "core", "--", "ls -l"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  int status = app_main(static_cast<int>(argv.size()), argv.data(),
                        [&](const std::vector<std::string>& got) {
                          seen = got;
                          return 7;
                        });
  EXPECT_EQ(status, 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"core", "--", "ls -l"}));
  // Nothing of the desktop mode ran: no state, no crash folder, no account folder.
  EXPECT_TRUE(fs::is_empty(home.path()));
}

// The program itself, run as a child with a home of its own.
struct ProgramRun {
  int status = -1;  // exit code, or 128 + signal
  std::string err;
};

ProgramRun run_program(const fs::path& home, std::vector<std::string> args,
                       std::vector<std::pair<std::string, std::string>> env = {},
                       std::string_view quit_after = {}) {
  int err_pipe[2];
  if (::pipe(err_pipe) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(err_pipe[1], 2);
    ::close(err_pipe[0]);
    ::setenv("KESTROV_HOME", home.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::unsetenv("KESTROV_IDE_LOG");
    for (auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<std::string> all = {KESTROV_IDE_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(KESTROV_IDE_EXE, argv.data());
    ::_exit(127);
  }
  ::close(err_pipe[1]);
  ProgramRun run;
  char chunk[4096];
  // With `quit_after`, the program is asked to end once its log says that (30 s at most: a
  // loaded machine runs the sanitizer build slowly).
  if (!quit_after.empty()) {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (run.err.find(quit_after) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd fd{err_pipe[0], POLLIN, 0};
      if (::poll(&fd, 1, 100) <= 0) continue;
      ssize_t n = ::read(err_pipe[0], chunk, sizeof chunk);
      if (n <= 0) break;
      run.err.append(chunk, n);
    }
    ::kill(child, SIGTERM);
  }
  for (ssize_t n; (n = ::read(err_pipe[0], chunk, sizeof chunk)) > 0;) run.err.append(chunk, n);
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST(AppMainTest, SandboxWithoutItsLauncherSaysSoAndFails) {
  kestrov_kernel::TempDir home;
  ProgramRun run = run_program(home.path(), {"--harness-sandbox", "a", "b"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("kestrov-ide sandbox:")) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(AppMainTest, NoWindowSystemEndsWithTheStartUpLine) {
  kestrov_kernel::TempDir home;
  ProgramRun run = run_program(home.path(), {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("KESTROV Ruderuz could not open its window: ")) << run.err;
}

TEST(AppMainTest, OpensOffscreenAndQuitsInOrderOnSigterm) {
  kestrov_kernel::TempDir home;
  // The core is absent on purpose (its path names nothing): the window opens without it.
  kestrov_kernel::write_file_atomic(home.path() / "ide" / "state.json",
                                    R"({"core_path": "/nonexistent/core"})")
      .value();
  ProgramRun run =
      run_program(home.path(), {"x", "--harness-sandbox"},
                  {{"KESTROV_IDE_LOG", "off,kestrov_ide::startup=info"}}, "first frame");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("first frame"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kestrov_ide
