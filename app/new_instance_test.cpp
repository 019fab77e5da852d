#include "app/new_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "kernel/fs.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide {
namespace {

namespace fs = std::filesystem;

// The children of this process, running or ended and not yet reaped. Other tests of the
// same process may have children of their own (the login shell read once per process),
// so a test compares what it finds before and after.
std::set<pid_t> children() {
  std::set<pid_t> found;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::istringstream in(kestrov_kernel::read_file(task.path() / "children").value_or(""));
    for (pid_t pid = 0; in >> pid;) found.insert(pid);
  }
  return found;
}

// Whether every child now was there before: `spawn_detached` left none of its own.
bool no_new_children(const std::set<pid_t>& before) {
  return std::ranges::includes(before, children());
}

TEST(NewInstanceTest, StartsTheProgramWithItsArgumentsAndLeavesNoChildBehind) {
  kestrov_kernel::TempDir dir;
  fs::path script = dir.path() / "program";
  fs::path marker = dir.path() / "ran";
  std::ofstream(script) << "#!/bin/sh\n"
                        << "printf '%s|' \"$@\" > '" << marker.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);

  const std::set<pid_t> before = children();
  // Each argument arrives as it is, never through a shell.
  ASSERT_TRUE(spawn_detached(script, {"/home/u/my proj", "--not-an-option; rm -rf x"}));
  // The intermediate child was reaped and the program is not ours: nothing to wait for.
  EXPECT_TRUE(no_new_children(before));

  for (int i = 0; i < 200 && kestrov_kernel::read_file(marker).value_or("").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(kestrov_kernel::read_file(marker).value_or(""),
            "/home/u/my proj|--not-an-option; rm -rf x|");
}

TEST(NewInstanceTest, AProgramThatCannotRunIsReportedAndNoChildEither) {
  const std::set<pid_t> before = children();
  const auto started = spawn_detached("/nonexistent/program");  // the exec fails in the grandchild
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().text.find("/nonexistent/program"), std::string::npos);
  EXPECT_NE(started.error().text.find("No such file"), std::string::npos) << started.error().text;
  EXPECT_TRUE(no_new_children(before));
}

}  // namespace
}  // namespace kestrov_ide
