#include "app/new_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "kernel/fs.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide {
namespace {

namespace fs = std::filesystem;

TEST(NewInstanceTest, StartsTheProgramAndLeavesNoChildBehind) {
  kestrov_kernel::TempDir dir;
  fs::path script = dir.path() / "program";
  fs::path marker = dir.path() / "ran";
  std::ofstream(script) << "#!/bin/sh\n"
                        << "echo started > '" << marker.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);

  ASSERT_TRUE(spawn_detached(script));
  // The intermediate child was reaped and the program is not ours: nothing to wait for.
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  for (int i = 0; i < 200 && !fs::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(kestrov_kernel::read_file(marker).value_or(""), "started\n");
}

TEST(NewInstanceTest, AProgramThatCannotRunIsNoChildEither) {
  EXPECT_TRUE(spawn_detached("/nonexistent/program"));  // the exec fails in the grandchild
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

}  // namespace
}  // namespace kestrov_ide
