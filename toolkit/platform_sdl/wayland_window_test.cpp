#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"

// SDL 2.26 keeps a little of its Wayland seat state and its window decorations
// (libdecor) after it quits; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2-2.0.so\nleak:libdecor-0.so\n";
}

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;

// A real Wayland compositor: weston, drawing into a window of an X server (Xvfb). SDL
// 2.26 crashes while starting its Wayland driver on weston's headless back end, which
// offers no input seat; the X11 back end has one.
class WaylandDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "weston"}) {
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    for (const char* name : {"DISPLAY", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::string number = start_xvfb(xserver_);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::string runtime =
        (std::filesystem::temp_directory_path() / "kestrov-wayland-XXXXXX").string();
    ASSERT_NE(::mkdtemp(runtime.data()), nullptr);
    runtime_ = runtime;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::vector<std::string> args = {
        "weston",        "--backend=x11-backend.so",
        "--use-pixman",  "--socket=kestrov-test",
        "--idle-time=0", "--log=" + (runtime_ / "weston.log").string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawnp(&compositor_, "weston", nullptr, nullptr, argv.data(), environ), 0);
    // The compositor listens once its socket exists.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(runtime_ / "kestrov-test")) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "weston did not start";
      std::this_thread::sleep_for(20ms);
    }
    unsetenv("DISPLAY");
    setenv("WAYLAND_DISPLAY", "kestrov-test", 1);
    setenv("SDL_VIDEODRIVER", "wayland", 1);
    auto created = SdlPlatform::create("kestrov-wayland");
    ASSERT_TRUE(created.has_value()) << created.error().text;
    platform = *created;
  }

  void TearDown() override {
    windows.clear();
    platform.reset();
    end_process(compositor_);
    end_process(xserver_);
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_);
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  std::shared_ptr<SdlPlatform> platform;
  std::vector<std::unique_ptr<PlatformWindow>> windows;

 private:
  pid_t xserver_ = 0;
  pid_t compositor_ = 0;
  std::filesystem::path runtime_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WaylandDesktop, WindowsOpenAndDrawThroughTheCompositor) {
  EXPECT_EQ(platform->video_driver(), "wayland");
  EXPECT_EQ(platform->x11(), nullptr) << "nothing of X11 on Wayland";
  EXPECT_EQ(platform->content_scale(), 1) << "the compositor scales windows itself";
  auto opened =
      platform->open_window(WindowOptions().bounds({{0, 0}, {240, 160}}).title("Wayland"));
  ASSERT_TRUE(opened.has_value()) << opened.error();
  windows.push_back(std::move(*opened));
  auto& window = static_cast<SdlWindow&>(*windows.back());
  platform->pump();
  EXPECT_EQ(window.bounds().size, (Size{240, 160}));
  EXPECT_EQ(window.scale_factor(), 1);

  window.set_clear_color({0.2f, 0.4f, 1, 1});
  auto shot = window.screenshot();
  ASSERT_TRUE(shot.has_value()) << shot.error().text;
  EXPECT_EQ(shot->width, 240);
  EXPECT_EQ(shot->height, 160);
  EXPECT_EQ(shot->at(120, 80), (RgbaImage::Pixel{51, 102, 255, 255}));

  // The clipboard falls back to text on Wayland and answers at once.
  auto started = std::chrono::steady_clock::now();
  (void)platform->read_clipboard();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

}  // namespace
}  // namespace toolkit::sdl
