#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "toolkit/async/dispatcher.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;

class X11Smoke : public X11Desktop {};

TEST_F(X11Smoke, TypingClipboardAndAnIdleLoopOnARealXServer) {
  auto opened = platform->open_window(
      WindowOptions().bounds({{100, 100}, {320, 200}}).app_id("kestrov-smoke").title("Smoke"));
  ASSERT_TRUE(opened.has_value()) << opened.error().text;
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
  // Portal dialogs are made children of the window by this handle.
  EXPECT_EQ(window.portal_handle(), fmt::format("x11:{:x}", std::stoul(id)));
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
  ASSERT_TRUE(shot.has_value()) << shot.error().text;
  ASSERT_EQ(shot->width, 400);
  ASSERT_EQ(shot->height, 260);
  EXPECT_EQ(shot->at(0, 0), (RgbaImage::Pixel{0, 255, 0, 255}));
  EXPECT_EQ(shot->at(399, 259), (RgbaImage::Pixel{0, 255, 0, 255}));

  // The app's title bar: presses there go to the window system (which moves the
  // window), a double click zooms.
  int bar_presses = 0, clicks = 0;
  window.set_hit_test([&](Point at) {
    if (at.y >= 30) return WindowArea::Client;
    ++bar_presses;
    return WindowArea::Drag;
  });
  callbacks = {};
  callbacks.mouse_down = [&](const MouseEvent&) { ++clicks; };
  window.set_callbacks(std::move(callbacks));
  run("xdotool mousemove --window " + id + " 150 15 click --repeat 2 --delay 80 1");
  EXPECT_TRUE(pump_until([&] {
    return (SDL_GetWindowFlags(window.sdl_window()) & SDL_WINDOW_MAXIMIZED) != 0;
  })) << "a double click on the title bar zooms the window";
  EXPECT_GE(bar_presses, 2);
  EXPECT_EQ(clicks, 0) << "the window system took the presses";

  // Cursor shapes come from the X server's cursor theme; hidden hides it.
  window.set_cursor(CursorStyle::Ibeam);
  SDL_Cursor* ibeam = SDL_GetCursor();
  EXPECT_NE(ibeam, SDL_GetDefaultCursor());
  window.set_cursor(CursorStyle::Hidden);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  window.set_cursor(CursorStyle::Ibeam);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(SDL_GetCursor(), ibeam) << "one cursor of each shape is kept";

  // The clipboard both ways with another program.
  platform->write_clipboard_text("from the window ✓");
  EXPECT_EQ(run("xclip -selection clipboard -o"), "from the window ✓");
  // xclip serves the selection from the background (until the server goes), taking it
  // over a moment after the command returned.
  run("printf 'from xclip' | xclip -selection clipboard -i >/dev/null 2>&1");
  std::optional<std::string> pasted;
  EXPECT_TRUE(pump_until([&] {
    return (pasted = platform->read_clipboard_text()) == "from xclip";
  })) << pasted.value_or("(nothing)");

  // An idle window: the loop sleeps in the X connection until the timer.
  // The start is taken before the timer is set, so a loaded machine's delay between the
  // two never makes the wait look shorter than the timer.
  auto started = std::chrono::steady_clock::now();
  Dispatcher dispatcher(platform->clock());
  dispatcher.add_timer(dispatcher.now() + 300ms, [&] { platform->quit(); });
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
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
