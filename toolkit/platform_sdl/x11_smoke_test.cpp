#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/dispatcher.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"

extern char** environ;

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;

bool on_path(const std::string& program) {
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
  explicit Command(std::string command)
      : thread_([this, command = std::move(command)] {
          if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output_.append(buffer, n);
            status_ = ::pclose(pipe);
          }
          done_ = true;
        }) {}
  ~Command() { thread_.join(); }
  bool done() const { return done_; }
  const std::string& output() const { return output_; }
  int status() const { return status_; }

 private:
  std::string output_;
  int status_ = -1;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// A real X server (Xvfb) with one SDL window on it; xdotool and xclip play the user and
// another program.
class X11Smoke : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x800x24",
                                     "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv.data(), environ), 0);
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    auto created = SdlPlatform::create("kestrov-smoke");
    ASSERT_TRUE(created.has_value()) << created.error();
    platform = *created;
  }

  void TearDown() override {
    windows.clear();
    platform.reset();
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }

  // Keeps the event loop going until `done` holds or five seconds passed.
  bool pump_until(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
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

TEST_F(X11Smoke, TypingClipboardAndAnIdleLoopOnARealXServer) {
  auto opened = platform->open_window(
      WindowOptions().bounds({{100, 100}, {320, 200}}).app_id("kestrov-smoke").title("Smoke"));
  ASSERT_TRUE(opened.has_value()) << opened.error();
  windows.push_back(std::move(*opened));
  auto& window = static_cast<SdlWindow&>(*windows.back());
  std::vector<std::string> keys;
  std::string typed;
  PlatformWindow::Callbacks callbacks;
  callbacks.key_down = [&](const Keystroke& keystroke) {
    keys.push_back(keystroke.unparse() + " " + keystroke.key_char.value_or("-"));
    return keystroke.modifiers.control;
  };
  callbacks.text_input = [&](std::string_view text) { typed += text; };
  window.set_callbacks(std::move(callbacks));

  // The app id names the window's class, where the desktop looks for its icon.
  std::string found = run("xdotool search --sync --classname kestrov-smoke");
  ASSERT_FALSE(found.empty()) << "no window of class kestrov-smoke";
  std::string id = found.substr(0, found.find('\n'));
  run("xdotool windowfocus --sync " + id);
  run("xdotool type --delay 5 'hi+' && xdotool key ctrl+k");
  ASSERT_TRUE(pump_until([&] { return keys.size() >= 4; })) << fmt::format("{}", keys.size());
  EXPECT_EQ(typed, "hi+");
  EXPECT_EQ(keys, (std::vector<std::string>{"h h", "i i", "shift-= +", "ctrl-k k"}));

  // A resized window reports its bounds and draws at its new size.
  std::optional<Bounds> resized;
  callbacks = {};
  callbacks.bounds_changed = [&](Bounds bounds) { resized = bounds; };
  window.set_callbacks(std::move(callbacks));
  SDL_SetWindowSize(window.sdl_window(), 400, 260);
  ASSERT_TRUE(pump_until([&] { return resized && resized->size == Size{400, 260}; }));
  window.set_clear_color({0, 1, 0, 1});
  auto shot = window.screenshot();
  ASSERT_TRUE(shot.has_value()) << shot.error();
  ASSERT_EQ(shot->width, 400);
  ASSERT_EQ(shot->height, 260);
  EXPECT_EQ(shot->at(0, 0), (RgbaImage::Pixel{0, 255, 0, 255}));
  EXPECT_EQ(shot->at(399, 259), (RgbaImage::Pixel{0, 255, 0, 255}));

  // The app's title bar: presses there go to the window system (which moves the
  // window), a double click zooms.
  int bar_presses = 0, clicks = 0;
  window.set_hit_test([&](Point at) {
    if (at.y >= 30) return WindowArea::client;
    ++bar_presses;
    return WindowArea::drag;
  });
  callbacks = {};
  callbacks.mouse_down = [&](const MouseEvent&) { ++clicks; };
  window.set_callbacks(std::move(callbacks));
  run("xdotool mousemove --window " + id + " 150 15 click --repeat 2 --delay 80 1");
  EXPECT_TRUE(pump_until(
      [&] { return (SDL_GetWindowFlags(window.sdl_window()) & SDL_WINDOW_MAXIMIZED) != 0; }))
      << "a double click on the title bar zooms the window";
  EXPECT_GE(bar_presses, 2);
  EXPECT_EQ(clicks, 0) << "the window system took the presses";

  // Cursor shapes come from the X server's cursor theme; hidden hides it.
  window.set_cursor(CursorStyle::ibeam);
  SDL_Cursor* ibeam = SDL_GetCursor();
  EXPECT_NE(ibeam, SDL_GetDefaultCursor());
  window.set_cursor(CursorStyle::hidden);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  window.set_cursor(CursorStyle::ibeam);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(SDL_GetCursor(), ibeam) << "one cursor of each shape is kept";

  // The clipboard both ways with another program.
  platform->write_clipboard_text("from the window ✓");
  EXPECT_EQ(run("xclip -selection clipboard -o"), "from the window ✓");
  // xclip serves the selection from the background (until the server goes), taking it
  // over a moment after the command returned.
  run("printf 'from xclip' | xclip -selection clipboard -i >/dev/null 2>&1");
  std::optional<std::string> pasted;
  EXPECT_TRUE(pump_until([&] { return (pasted = platform->read_clipboard_text()) == "from xclip"; }))
      << pasted.value_or("(nothing)");

  // An idle window: the loop sleeps in the X connection until the timer.
  Dispatcher dispatcher(platform->clock());
  dispatcher.add_timer(dispatcher.now() + 300ms, [&] { platform->quit(); });
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  auto started = std::chrono::steady_clock::now();
  platform->run(dispatcher, [] {});
  auto waited = std::chrono::steady_clock::now() - started;
  ::getrusage(RUSAGE_SELF, &after);
  auto cpu = [](const rusage& r) {
    return std::chrono::seconds(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           std::chrono::microseconds(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
  };
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(cpu(after) - cpu(before), 60ms) << "the idle loop kept the processor busy";
}

}  // namespace
}  // namespace toolkit::sdl
