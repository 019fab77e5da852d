#include "engine/core/orphan_cores.h"

#include "engine/binary/child_command.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrov_ide_engine::core {
namespace {

namespace fs = std::filesystem;

TEST(ParseProcessLine, IdsThenTheCommand) {
  struct Case {
    const char* line;
    std::optional<ProcessLine> expected;
  };
  const Case cases[] = {
      {"  412     1 /usr/bin/kestrov  app-server\t--listen stdio://",
       ProcessLine{412, 1, "/usr/bin/kestrov app-server --listen stdio://"}},
      {"+7 +1", ProcessLine{7, 1, ""}},
      {"9\xC2\xA0"
       "1\xE2\x80\x83x",
       ProcessLine{9, 1, "x"}},
      {"4294967295 1 x", ProcessLine{4294967295u, 1, "x"}},
      {"4294967296 1 x", std::nullopt},
      {"-5 1 x", std::nullopt},
      {"5 -1 x", std::nullopt},
      {"PID PPID COMMAND", std::nullopt},
      {"12", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_process_line(c.line), c.expected) << c.line;
}

TEST(FindOrphanedCores, OnlyStdioCoresWhoseParentIsInit) {
  const std::string listing =
      "  10     1 /opt/kestrov app-server --listen stdio://\r\n"
      "  11   500 /opt/kestrov app-server --listen stdio://\n"  // a running application's core
      "  12     1 /opt/kestrov app-server --listen ws://127.0.0.1:9\n"
      "  13     1 /opt/other app-server --listen stdio://\n"
      "  14     1 /opt/kestrov-beta app-server --listen  stdio://\n"  // fields rejoined
      "  15     1\n"
      "  16     7 /opt/kestrov app-server --listen stdio://\n"  // under a sub-reaper
      "  99     1 /opt/kestrov app-server --listen stdio://\n"  // ourselves
      "garbage line\n"
      "  17     1 kestrov app-server --listen stdio:// --x";
  EXPECT_EQ(find_orphaned_cores(listing, 99), (std::vector<std::uint32_t>{10, 14, 17}));
  EXPECT_TRUE(find_orphaned_cores("", 99).empty());
}

constexpr const char* CORE_COMMAND = "kestrov app-server --listen stdio://";

// Real processes in the roles of left-over cores; each notes the TERM signals it receives.
class OrphanFixture : public ::testing::Test {
 protected:
  ~OrphanFixture() override {
    for (pid_t pid : started_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);  // our own children; the others give ECHILD at once
    }
  }

  // Starts a shell under the name `name` through a shell that exits at once, so it is
  // re-parented to init. It writes its id to the file `terms` on every TERM and ends on it,
  // unless `ignore_term`.
  pid_t start_orphan(const std::string& name, bool ignore_term) {
    fs::path script = dir_.path() / (ignore_term ? "stubborn" : "polite");
    std::ofstream(script) << "trap 'echo $$ >> " << terms_path().string()
                          << (ignore_term ? "" : "; exit 0") << "' TERM\n"
                          << "echo > " << (dir_.path() / "ready-").string() << "$$\n"
                          << "while :; do sleep 1 & wait $!; done\n";
    binary::ChildCommand shell;
    shell.program = "/bin/bash";
    shell.args = {"-c", "(exec -a '" + name + "' /bin/bash '" + script.string() +
                            "') >/dev/null 2>&1 & echo $!"};
    auto run = binary::run_to_completion(shell, std::chrono::seconds(10));
    EXPECT_TRUE(run);
    pid_t pid = std::stoi(run->stdout_bytes);
    started_.push_back(pid);
    wait_until_named(pid, name);
    wait_until_exists(dir_.path() / ("ready-" + std::to_string(pid)));
    return pid;
  }

  // A child of ours whose command line reads as a core.
  pid_t start_own_core_lookalike() {
    binary::ChildCommand command;
    command.program = "/bin/bash";
    command.args = {"-c", std::string("exec -a '") + CORE_COMMAND + "' sleep 1000"};
    auto child = binary::spawn_child(command);
    EXPECT_TRUE(child);
    own_children_.push_back(std::move(*child));
    started_.push_back(own_children_.back().pid);
    wait_until_named(own_children_.back().pid, CORE_COMMAND);
    return own_children_.back().pid;
  }

  static void wait_until_named(pid_t pid, const std::string& name) {
    for (int i = 0; i < 500; ++i) {
      std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
      std::string text;
      std::getline(cmdline, text, '\0');
      if (text == name) return;
      ::usleep(2000);
    }
    FAIL() << "process " << pid << " never took the name " << name;
  }
  static void wait_until_exists(const fs::path& path) {
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(path)) return;
      ::usleep(2000);
    }
    FAIL() << path << " never appeared";
  }

  // Whether the process ends within a few seconds (re-parented ones are reaped by init).
  static bool ends(pid_t pid) {
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return true;
    pollfd poll_fd{fd, POLLIN, 0};
    int ready = ::poll(&poll_fd, 1, 5000);
    ::close(fd);
    return ready > 0;
  }
  static bool runs(pid_t pid) {
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return false;
    pollfd poll_fd{fd, POLLIN, 0};
    bool running = ::poll(&poll_fd, 1, 0) == 0;
    ::close(fd);
    return running;
  }

  fs::path terms_path() const { return dir_.path() / "terms"; }
  // The ids of the processes that received TERM, one a line, in order.
  std::string terms() const { return read(terms_path()); }
  static std::string read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // A `ps` that prints a fixed listing.
  std::string listing_ps(const std::string& listing) {
    std::ofstream(dir_.path() / "listing") << listing;
    fs::path script = dir_.path() / "ps";
    std::ofstream(script) << "#!/bin/sh\ncat '" << (dir_.path() / "listing").string() << "'\n";
    fs::permissions(script, fs::perms(0755));
    return script.string();
  }

  // Long enough for a process that ignores TERM to note it before KILL comes.
  static constexpr std::chrono::milliseconds GRACE{300};

  kestrov_kernel::TempDir dir_;
  std::vector<pid_t> started_;
  std::vector<binary::SpawnedChild> own_children_;
};

TEST_F(OrphanFixture, EndsLeftOverCoresPolitelyThenByForce) {
  pid_t polite = start_orphan(CORE_COMMAND, false);
  pid_t stubborn = start_orphan(CORE_COMMAND, true);
  pid_t other_listen = start_orphan("kestrov app-server --listen ws://127.0.0.1:1", false);
  pid_t own = start_own_core_lookalike();

  stop_orphaned_cores({.ps_program = "ps", .grace = GRACE});

  EXPECT_TRUE(ends(polite));
  EXPECT_TRUE(ends(stubborn));
  EXPECT_TRUE(runs(other_listen));
  EXPECT_TRUE(runs(own));
  std::string noted = terms();
  EXPECT_NE(noted.find(std::to_string(polite) + "\n"), std::string::npos) << noted;
  EXPECT_NE(noted.find(std::to_string(stubborn) + "\n"), std::string::npos) << noted;
  EXPECT_EQ(noted.find(std::to_string(other_listen)), std::string::npos) << noted;
}

TEST_F(OrphanFixture, AListedIdThatNowBelongsToAnotherProcessIsLeftAlone) {
  // The listing names our own child as a left-over core, as a listing made before its id was
  // taken over would.
  binary::ChildCommand command;
  command.program = "/bin/sleep";
  command.args = {"1000"};
  auto unrelated = binary::spawn_child(command);
  ASSERT_TRUE(unrelated);
  started_.push_back(unrelated->pid);
  pid_t orphan = start_orphan(CORE_COMMAND, true);
  std::string listing = std::to_string(unrelated->pid) + " 1 " + CORE_COMMAND + "\n" +
                        std::to_string(orphan) + " 1 " + CORE_COMMAND + "\n";

  stop_orphaned_cores({.ps_program = listing_ps(listing), .grace = GRACE});

  EXPECT_TRUE(runs(unrelated->pid));
  EXPECT_TRUE(ends(orphan));
  EXPECT_EQ(terms(), std::to_string(orphan) + "\n");
}

TEST_F(OrphanFixture, TermGoesThroughTheProcessDescriptorNotAKillProgram) {
  // A `kill` first on PATH that only notes its call: by id, a signal could reach a process
  // that took over the id after the check.
  fs::create_directory(dir_.path() / "bin");
  fs::path fake_kill = dir_.path() / "bin" / "kill";
  std::ofstream(fake_kill) << "#!/bin/sh\necho \"$@\" >> '" << (dir_.path() / "kill-calls").string()
                           << "'\n";
  fs::permissions(fake_kill, fs::perms(0755));
  std::string path = (dir_.path() / "bin").string() + ":" + std::getenv("PATH");
  pid_t orphan = start_orphan(CORE_COMMAND, true);
  std::string ps = listing_ps(std::to_string(orphan) + " 1 " + CORE_COMMAND + "\n");

  {
    kestrov_kernel::ScopedEnv env({{"PATH", path.c_str()}});
    stop_orphaned_cores({.ps_program = ps, .grace = GRACE});
  }

  EXPECT_TRUE(ends(orphan));
  EXPECT_EQ(terms(), std::to_string(orphan) + "\n");
  EXPECT_EQ(read(dir_.path() / "kill-calls"), "");
}

TEST_F(OrphanFixture, AFailingListingChangesNothing) {
  pid_t orphan = start_orphan(CORE_COMMAND, false);
  fs::path failing = dir_.path() / "failing-ps";
  std::ofstream(failing) << "#!/bin/sh\necho " << orphan << " 1 " << CORE_COMMAND << "\nexit 1\n";
  fs::permissions(failing, fs::perms(0755));
  stop_orphaned_cores({.ps_program = failing.string(), .grace = GRACE});
  stop_orphaned_cores({.ps_program = (dir_.path() / "no-ps").string(), .grace = GRACE});
  EXPECT_TRUE(runs(orphan));
  EXPECT_EQ(terms(), "");
}

}  // namespace
}  // namespace kestrov_ide_engine::core
