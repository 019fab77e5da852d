#include "toolkit/platform_linux/bus_thread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace toolkit::platform_linux {
namespace {

// How many of this process's threads have `name`, as ps, top -H and debuggers show it.
long threads_named(const std::string& name) {
  long count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    count += comm == name;
  }
  return count;
}

TEST(BusThread, RunsOnAThreadNamedForTheBus) {
  // Other tests' services may still run their own bus threads.
  long before = threads_named("kestrov-dbus");
  // No bus answers there: the thread runs all the same, for the fallbacks.
  BusThread bus("unix:path=/nonexistent/kestrov-bus-thread-test");
  std::promise<void> ran;
  bus.invoke([&ran] { ran.set_value(); });
  ran.get_future().wait();
  // GLib's helper threads started from it carry its name too.
  EXPECT_GT(threads_named("kestrov-dbus"), before);
}

}  // namespace
}  // namespace toolkit::platform_linux
