#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/platform_sdl/sdl_platform.h"

extern char** environ;

namespace toolkit::sdl {

inline bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  for (std::size_t at = 0; at <= dirs.size();) {
    auto end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    if (::access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// What a shell command printed, run on a thread while the caller keeps the window's
// event loop going (the command talks to the window through the X server).
class Command {
 public:
  // Every command ends within 10 s (xdotool's --sync waits forever for a window that never
  // comes), so a failing test cannot hang the run.
  explicit Command(std::string command)
      : thread_([this, command = bounded(command)] {
          if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
              output_.append(buffer, n);
            status_ = ::pclose(pipe);
          }
          done_ = true;
        }) {}
  ~Command() { thread_.join(); }

  static std::string bounded(const std::string& command) {
    std::string quoted = "'";
    for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "timeout -k 1 10 sh -c " + quoted + "'";
  }
  bool done() const { return done_; }
  const std::string& output() const { return output_; }
  int status() const { return status_; }

 private:
  std::string output_;
  int status_ = -1;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Starts an X server (Xvfb, 1280 × 800) on a free display; its number, empty when it
// did not start.
inline std::string start_xvfb(pid_t& server) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::string fd = std::to_string(fds[1]);
  // Without -noreset the server starts afresh, forgetting its root window's properties,
  // whenever its last client leaves.
  std::vector<std::string> args = {"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                   "1280x800x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int spawned = ::posix_spawnp(&server, "Xvfb", nullptr, nullptr, argv.data(), environ);
  ::close(fds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c;
  while (spawned == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  return number;
}

inline void end_process(pid_t& process) {
  if (process <= 0) return;
  ::kill(process, SIGTERM);
  ::waitpid(process, nullptr, 0);
  process = 0;
}

// A real X server (Xvfb) with one SDL window on it; xdotool and xclip play the user and
// another program.
class X11Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    std::string number = start_xvfb(server_);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    auto created = SdlPlatform::create("kestrov-smoke");
    ASSERT_TRUE(created.has_value()) << created.error().text;
    platform = *created;
  }

  void TearDown() override {
    windows.clear();
    platform.reset();
    end_process(server_);
  }

  // Sets the X resource database (as xrdb does) and starts the platform again: it reads
  // the database when it starts.
  void restart_with_resources(const std::string& resources) {
    windows.clear();
    platform.reset();
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    auto root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const char* name = "RESOURCE_MANAGER";
    auto* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(resources.size()), resources.data());
    std::free(atom);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    auto created = SdlPlatform::create("kestrov-smoke");
    ASSERT_TRUE(created.has_value()) << created.error().text;
    platform = *created;
  }

  // Keeps the event loop going until `done` holds or five seconds passed.
  bool pump_until(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      platform->pump();
      SDL_Delay(2);
    }
    return true;
  }

  std::string run(const std::string& command) {
    Command running(command);
    EXPECT_TRUE(pump_until([&] { return running.done(); })) << command << " did not finish";
    return running.output();
  }

  pid_t server_ = 0;
  std::shared_ptr<SdlPlatform> platform;
  std::vector<std::unique_ptr<PlatformWindow>> windows;
};

}  // namespace toolkit::sdl
