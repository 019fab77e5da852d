#include "app/crash/crash_reports.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::crash {
namespace {

namespace fs = std::filesystem;

// How a child that crashed ended.
struct Ending {
  bool exited = false;
  int code = 0;
  int signal = 0;
};

// Runs `crash` in a child process whose data folder is `home`/ide (no data folder at all
// when `home` is empty), with the reports installed first.
Ending run_crashing_child(const fs::path& home, const std::function<void()>& crash,
                          const std::function<void()>& before_install = {}) {
  pid_t child = ::fork();
  if (child == 0) {
    ::unsetenv("HOME");
    ::unsetenv("USERPROFILE");
    if (home.empty())
      ::unsetenv("KESTROV_HOME");
    else
      ::setenv("KESTROV_HOME", home.c_str(), 1);
    if (before_install) before_install();
    install_panic_hook();
    crash();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, 0, WTERMSIG(status)};
}

std::vector<fs::path> reports_in(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("crash-") && name.ends_with(".log")) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string only_report(const fs::path& home) {
  auto reports = reports_in(home / "ide" / "crashes");
  EXPECT_EQ(reports.size(), 1u);
  if (reports.size() != 1) return {};
  return kestrov_kernel::read_file(reports[0]).value_or("");
}

bool crashed(const Ending& ending) {
  return !ending.exited || ending.code != 0;
}

// A real fault: a write to a page that may only be read.
void write_to_read_only_page() {
  void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

// Never set: it only keeps the compiler from proving that the recursion has no end.
volatile bool stop_recursing = false;

int recurse_forever(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (stop_recursing) return frame[0];
  return recurse_forever(depth + 1) + frame[0];
}

TEST(CrashReportsTest, SegmentationFaultLeavesAWholeReport) {
  kestrov_kernel::TempDir home;
  Ending ending = run_crashing_child(home.path(), write_to_read_only_page);
  EXPECT_TRUE(crashed(ending));
  std::string report = only_report(home.path());
  EXPECT_TRUE(report.starts_with("KESTROV Ruderuz 1.0.32 crashed\ntime: ")) << report;
  EXPECT_NE(report.find("\nos: linux "), std::string::npos) << report;
  EXPECT_NE(report.find("\nthread: main\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nat: unknown\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nmessage: fatal signal SIGSEGV at address 0x"), std::string::npos)
      << report;
  EXPECT_NE(report.find("\n\nbacktrace:\n"), std::string::npos) << report;
  // The frames follow the heading, and the file ends with a line break.
  auto frames = report.substr(report.find("backtrace:\n") + 11);
  EXPECT_FALSE(frames.empty());
  EXPECT_TRUE(report.ends_with("\n"));
}

TEST(CrashReportsTest, StackOverflowIsReportedFromTheAlternateStack) {
  kestrov_kernel::TempDir home;
  Ending ending = run_crashing_child(home.path(), [] { (void)recurse_forever(0); });
  EXPECT_TRUE(crashed(ending));
  EXPECT_NE(only_report(home.path()).find("message: fatal signal SIGSEGV"), std::string::npos);
}

TEST(CrashReportsTest, UncaughtExceptionsGiveTheirMessageOnceThenAbort) {
  struct Case {
    std::function<void()> thrower;
    std::string_view message;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("disk full\nwhile saving"); }, "disk full\nwhile saving"},
      {[] { throw 42; }, "(no message)"},
  };
  for (const Case& c : cases) {
    kestrov_kernel::TempDir home;
    Ending ending = run_crashing_child(home.path(), [&] {
      std::thread worker([&] {
        ::pthread_setname_np(::pthread_self(), "kestrov-worker");
        c.thrower();
      });
      worker.join();
    });
    EXPECT_FALSE(ending.exited);
    EXPECT_EQ(ending.signal, SIGABRT);
    std::string report = only_report(home.path());  // the abort adds no second report
    EXPECT_NE(report.find("\nthread: kestrov-worker\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nmessage: " + std::string(c.message) + "\n\nbacktrace:\n"),
              std::string::npos)
        << report;
  }
}

TEST(CrashReportsTest, UnnamedThreadReadsUnnamed) {
  kestrov_kernel::TempDir home;
  Ending ending = run_crashing_child(home.path(), [] {
    std::thread worker([] { ::raise(SIGFPE); });
    worker.join();
  });
  EXPECT_TRUE(crashed(ending));
  EXPECT_NE(only_report(home.path()).find("\nthread: unnamed\n"), std::string::npos);
}

void exit_42(int) {
  ::_exit(42);
}

TEST(CrashReportsTest, TheHandlerThatWasThereBeforeStillRuns) {
  kestrov_kernel::TempDir home;
  Ending ending = run_crashing_child(
      home.path(), [] { ::raise(SIGBUS); }, [] { std::signal(SIGBUS, exit_42); });
  EXPECT_TRUE(ending.exited);
  EXPECT_EQ(ending.code, 42);
  EXPECT_NE(only_report(home.path()).find("message: fatal signal SIGBUS"), std::string::npos);
}

TEST(CrashReportsTest, KeepsTheTenNewestReportsAndNothingElseIsTouched) {
  kestrov_kernel::TempDir home;
  fs::path folder = home.path() / "ide" / "crashes";
  fs::create_directories(folder);
  for (int i = 10; i < 22; ++i)
    std::ofstream(folder / ("crash-200001" + std::to_string(i) + "-000000-1.log")) << "old";
  std::ofstream(folder / "notes.txt") << "mine";
  std::ofstream(folder / "crash-notes.txt") << "mine too";

  Ending ending = run_crashing_child(home.path(), write_to_read_only_page);
  EXPECT_TRUE(crashed(ending));
  auto reports = reports_in(folder);
  ASSERT_EQ(reports.size(), 10u);
  EXPECT_EQ(reports.front().filename(), "crash-20000113-000000-1.log");
  EXPECT_NE(kestrov_kernel::read_file(reports.back()).value_or("").find("crashed"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::exists(folder / "crash-notes.txt"));
}

TEST(CrashReportsTest, WithoutADataFolderNothingIsWritten) {
  kestrov_kernel::TempDir cwd;
  Ending ending = run_crashing_child({}, [&] {
    (void)::chdir(cwd.path().c_str());
    write_to_read_only_page();
  });
  EXPECT_TRUE(crashed(ending));
  EXPECT_TRUE(fs::is_empty(cwd.path()));
}

TEST(CrashReportsTest, FolderIsTheDataFoldersCrashes) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  EXPECT_EQ(crash_reports_dir(), home.path() / "ide" / "crashes");
}

}  // namespace
}  // namespace kestrov_ide::crash
