#include "toolkit/platform_sdl/sdl_platform.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "toolkit/app/application.h"
#include "toolkit/platform_sdl/last_window.h"
#include "toolkit/platform_sdl/sdl_window.h"

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;

// Real windows without a display: SDL's offscreen driver renders with EGL on Mesa's
// software renderer.
class OffscreenPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto created = SdlPlatform::create();
    ASSERT_TRUE(created.has_value()) << created.error().text;
    platform = *created;
  }

  SdlWindow& open(const WindowOptions& options) {
    auto window = platform->open_window(options);
    EXPECT_TRUE(window.has_value()) << window.error().text;
    windows.push_back(std::move(*window));
    return static_cast<SdlWindow&>(*windows.back());
  }

  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  std::shared_ptr<SdlPlatform> platform;
  std::vector<std::unique_ptr<PlatformWindow>> windows;
};

TEST_F(OffscreenPlatform, WindowsOpenWithTheirOptionsAndShowTheirOwnBackground) {
  auto& first =
      open(WindowOptions().bounds({{10, 20}, {200, 120}}).min_size({100, 80}).title("Sketch"));
  auto& second = open(WindowOptions().bounds({{0, 0}, {64, 48}}));
  EXPECT_EQ(first.bounds().size, (Size{200, 120}));
  EXPECT_EQ(first.scale_factor(), 1);
  EXPECT_STREQ(SDL_GetWindowTitle(first.sdl_window()), "Sketch");
  int min_w, min_h;
  SDL_GetWindowMinimumSize(first.sdl_window(), &min_w, &min_h);
  EXPECT_EQ(min_w, 100);
  EXPECT_EQ(min_h, 80);

  first.set_clear_color({1, 0, 0.5f, 1});
  second.set_clear_color({0, 0.2f, 1, 1});
  auto shot = first.screenshot();
  auto other = second.screenshot();
  ASSERT_TRUE(shot.has_value()) << shot.error().text;
  ASSERT_TRUE(other.has_value()) << other.error().text;
  EXPECT_EQ(shot->width, 200);
  EXPECT_EQ(shot->height, 120);
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 119}, {199, 119}, {100, 60}}) {
    EXPECT_EQ(shot->at(x, y), (RgbaImage::Pixel{255, 0, 128, 255})) << x << "," << y;
  }
  EXPECT_EQ(other->width, 64);
  EXPECT_EQ(other->at(63, 47), (RgbaImage::Pixel{0, 51, 255, 255}));

  // The screenshot as a PNG file reads back the same.
  auto path =
      std::filesystem::temp_directory_path() / ("window-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(write_png(path, *shot).has_value());
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  std::filesystem::remove(path);
  auto decoded = decode_png(bytes);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().text;
  EXPECT_EQ(decoded->pixels, shot->pixels);
}

// The offscreen driver's windows are pixel buffers: a painter that keeps pixels finds the
// last frame's there, not cleared, unless it drew nothing.
TEST_F(OffscreenPlatform, AKeepingPainterFindsTheLastFramesPixels) {
  auto& window = open(WindowOptions().bounds({{0, 0}, {64, 48}}));
  window.set_clear_color({1, 0, 0, 1});
  std::vector<SdlWindow::Drawable> seen;
  bool fill_blue = true, drew = true;
  window.set_keeping_painter([&](const DisplayList&, Size, float, const SdlWindow::Drawable& d) {
    seen.push_back(d);
    if (fill_blue) {
      glClearColor(0, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    return drew;
  });
  const RgbaImage::Pixel RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255};
  struct Frame {
    bool fill_blue, drew;
    RgbaImage::Pixel shown;
  };
  for (Frame frame :
       {Frame{true, true, BLUE}, Frame{false, true, BLUE}, Frame{false, false, RED}}) {
    fill_blue = frame.fill_blue;
    drew = frame.drew;
    auto shot = window.screenshot();
    ASSERT_TRUE(shot.has_value()) << shot.error().text;
    EXPECT_EQ(shot->at(10, 10), frame.shown);
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const SdlWindow::Drawable& drawable : seen) {
    EXPECT_EQ(drawable.age, 1);
    EXPECT_EQ(drawable.background.r, 1);
    EXPECT_EQ(drawable.background.g, 0);
  }
}

TEST_F(OffscreenPlatform, WindowKindsGetTheirFrames) {
  struct Case {
    WindowOptions options;
    Uint32 set;
    Uint32 unset;
  };
  const Case cases[] = {
      {WindowOptions(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN, SDL_WINDOW_BORDERLESS},
      // The main window draws its own title bar.
      {WindowOptions().titlebar_transparent(true), SDL_WINDOW_RESIZABLE | SDL_WINDOW_BORDERLESS, 0},
      // The quick-ask bar floats above other windows, without a frame, at a fixed size.
      {WindowOptions().kind(WindowKind::Floating),
       SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR,
       SDL_WINDOW_RESIZABLE},
      {WindowOptions().show(false), SDL_WINDOW_HIDDEN, SDL_WINDOW_SHOWN},
  };
  for (const auto& c : cases) {
    auto& window = open(WindowOptions(c.options).bounds({{0, 0}, {40, 30}}));
    Uint32 flags = SDL_GetWindowFlags(window.sdl_window());
    EXPECT_EQ(flags & c.set, c.set) << std::hex << flags;
    EXPECT_EQ(flags & c.unset, 0u) << std::hex << flags;
  }
}

TEST_F(OffscreenPlatform, FramesAreDrawnOnlyWhenRequested) {
  auto& window = open(WindowOptions().bounds({{0, 0}, {32, 32}}));
  int frames = 0;
  PlatformWindow::Callbacks callbacks;
  callbacks.frame = [&] { ++frames; };
  window.set_callbacks(std::move(callbacks));
  platform->pump();
  int first = frames;
  EXPECT_LE(first, 1) << "opening draws at most once";
  platform->pump();
  platform->pump();
  EXPECT_EQ(frames, first) << "an idle window draws nothing";
  window.request_frame();
  window.request_frame();
  platform->pump();
  EXPECT_EQ(frames, first + 1) << "requests before a frame make one frame";
}

TEST_F(OffscreenPlatform, AResizedWindowReportsItsBoundsAndDrawsAFrame) {
  auto& window = open(WindowOptions().bounds({{0, 0}, {32, 32}}));
  std::vector<Bounds> reported;
  int frames = 0;
  PlatformWindow::Callbacks callbacks;
  callbacks.bounds_changed = [&](Bounds bounds) { reported.push_back(bounds); };
  callbacks.frame = [&] { ++frames; };
  window.set_callbacks(std::move(callbacks));
  platform->pump();
  reported.clear();
  frames = 0;

  SDL_SetWindowSize(window.sdl_window(), 48, 40);
  platform->pump();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back().size, (Size{48, 40}));
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(window.pixel_size(), (Size{48, 40}));
  // The offscreen driver's surface keeps its first size; the pixels of a resized window
  // are checked on a real X server.
}

TEST_F(OffscreenPlatform, InputEventsReachTheWindowTranslated) {
  auto& window = open(WindowOptions().bounds({{0, 0}, {300, 200}}));
  auto& other = open(WindowOptions().bounds({{0, 0}, {50, 50}}));
  std::vector<std::string> log;
  PlatformWindow::Callbacks callbacks;
  callbacks.key_down = [&](const Keystroke& keystroke) {
    log.push_back("key " + keystroke.unparse() + " " + keystroke.key_char.value_or("-"));
    // Bindings exist for ctrl-k and shift-/ only.
    return keystroke.unparse() == "ctrl-k" || keystroke.unparse() == "shift-/";
  };
  callbacks.text_input = [&](std::string_view text) { log.push_back("text " + std::string(text)); };
  callbacks.composition = [&](std::string_view marked, std::size_t cursor) {
    log.push_back("marked " + std::string(marked) + " " + std::to_string(cursor));
  };
  callbacks.mouse_down = [&](const MouseEvent& e) {
    log.push_back(fmt::format("down {},{} x{} {}", e.position.x, e.position.y, e.click_count,
                              e.button == MouseButton::Right ? "right" : "left"));
  };
  callbacks.mouse_up = [&](const MouseEvent&) { log.push_back("up"); };
  callbacks.mouse_moved = [&](const MouseEvent& e) {
    log.push_back(fmt::format("move {},{}", e.position.x, e.position.y));
  };
  callbacks.scroll = [&](const ScrollEvent& e) {
    log.push_back(fmt::format("scroll {},{} {} at {},{}", e.delta.value.x, e.delta.value.y,
                              e.delta.unit == ScrollDelta::Unit::Pixels ? "px" : "lines",
                              e.position.x, e.position.y));
  };
  callbacks.files_dropped = [&](const std::vector<std::string>& paths, Point) {
    log.push_back("drop " + fmt::format("{}", fmt::join(paths, " ")));
  };
  callbacks.close_requested = [&] { log.push_back("close"); };
  callbacks.active_changed = [&](bool active) { log.push_back(active ? "active" : "inactive"); };
  window.set_callbacks(std::move(callbacks));
  PlatformWindow::Callbacks other_callbacks;
  other_callbacks.close_requested = [&] { log.push_back("other close"); };
  other.set_callbacks(std::move(other_callbacks));

  Uint32 id = window.id();
  auto key = [&](SDL_Keycode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    push(e);
  };
  auto text = [&](const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
    push(e);
  };
  auto window_event = [&](Uint32 window_id, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_id;
    e.window.event = what;
    push(e);
  };
  key(SDLK_k, KMOD_LCTRL);
  key(SDLK_a, KMOD_NONE);
  text("a");
  key(SDLK_SLASH, KMOD_LSHIFT);
  text("?");
  // Text without a key press first (an input method committing).
  text("ở");
  {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = id;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "にほ");
    e.edit.start = 1;
    push(e);
  }
  {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 30;
    e.motion.y = 40;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    e.button.x = 30;
    e.button.y = 40;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(e);
  }
  {
    SDL_Event e{};
    e.type = SDL_DROPBEGIN;
    e.drop.windowID = id;
    push(e);
    for (const char* file : {"/tmp/a b.txt", "/tmp/c.png"}) {
      e.type = SDL_DROPFILE;
      e.drop.file = SDL_strdup(file);
      push(e);
    }
    e.type = SDL_DROPCOMPLETE;
    e.drop.file = nullptr;
    push(e);
  }
  window_event(id, SDL_WINDOWEVENT_FOCUS_LOST);
  window_event(other.id(), SDL_WINDOWEVENT_CLOSE);
  window_event(id, SDL_WINDOWEVENT_CLOSE);
  platform->pump();

  std::vector<std::string> expected = {
      "key ctrl-k k",
      "key a a",
      "text a",
      // Handled by a binding: its text is not typed.
      "key shift-/ ?",
      "text ở",
      "marked にほ 3",
      "move 30,40",
      "down 30,40 x2 left",
      "up",
      "scroll 0,-15 px at 30,40",
      "drop /tmp/a b.txt /tmp/c.png",
      "inactive",
      "other close",
      "close",
  };
  // Opening may report focus first; the order of what follows is the events' order.
  std::erase(log, "active");
  EXPECT_EQ(log, expected);
}

TEST_F(OffscreenPlatform, ClipboardTextAndDisplayBounds) {
  platform->write_clipboard_text("copied ✓");
  EXPECT_EQ(platform->read_clipboard_text(), "copied ✓");
  auto display = platform->primary_display_bounds();
  ASSERT_TRUE(display.has_value());
  EXPECT_GT(display->size.width, 0);
  EXPECT_GT(display->size.height, 0);
}

struct Counter {
  std::shared_ptr<std::atomic<int>> renders;
  void render(Window&, Context<Counter>&) { ++*renders; }
};

// The whole loop: a window draws its first frame, sleeps while idle, wakes for a post
// from another thread and for a timer, and the app quits when its last window closes.
TEST_F(OffscreenPlatform, AppLoopWakesForPostsAndTimersAndEndsWithTheLastWindow) {
  auto renders = std::make_shared<std::atomic<int>>(0);
  std::vector<std::string> steps;
  std::promise<void> ended;
  // Ends a loop that hangs, so that the test fails instead.
  std::jthread watchdog([&, done = ended.get_future()] {
    if (done.wait_for(10s) == std::future_status::timeout) platform->quit();
  });
  std::optional<Subscription> quit_rule;
  std::optional<Task<void>> task;
  std::thread poster;
  Application(platform).run([&](App& cx) {
    quit_rule = quit_when_last_window_closes(cx);
    auto handle = cx.open_window<Counter>(
        WindowOptions().bounds({{0, 0}, {40, 30}}),
        [&](Window&, App& app) { return app.new_entity(Counter{renders}); });
    ASSERT_TRUE(handle.has_value()) << handle.error().text;
    auto async = cx.to_async();
    poster = std::thread([async, &steps, renders, handle = *handle] {
      async.post([&steps, renders, handle](App& app) {
        steps.push_back(fmt::format("post after {} frame(s)", renders->load()));
        auto* window = static_cast<SdlWindow*>(app.platform_window(handle));
        // The window goes after a timer, as a close button would close it.
        app.dispatcher().add_timer(app.dispatcher().now() + 20ms, [&steps, id = window->id()] {
          steps.push_back("timer");
          SDL_Event e{};
          e.type = SDL_WINDOWEVENT;
          e.window.windowID = id;
          e.window.event = SDL_WINDOWEVENT_CLOSE;
          SDL_PushEvent(&e);
        });
      });
    });
  });
  ended.set_value();
  poster.join();
  EXPECT_EQ(renders->load(), 1) << "an idle window is drawn once";
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1], "timer");
}

// A program told to end while it starts ends before drawing its first frame.
TEST_F(OffscreenPlatform, ASignalBeforeTheFirstFrameEndsTheLoopWithoutDrawingIt) {
  auto renders = std::make_shared<std::atomic<int>>(0);
  std::promise<void> ended;
  std::jthread watchdog([&, done = ended.get_future()] {
    if (done.wait_for(10s) == std::future_status::timeout) platform->quit();
  });
  Application(platform).run([&](App& cx) {
    auto handle = cx.open_window<Counter>(
        WindowOptions().bounds({{0, 0}, {40, 30}}),
        [&](Window&, App& app) { return app.new_entity(Counter{renders}); });
    ASSERT_TRUE(handle.has_value()) << handle.error().text;
    // SDL's handler takes it and asks the loop to quit.
    std::raise(SIGTERM);
  });
  ended.set_value();
  EXPECT_EQ(renders->load(), 0);
}

}  // namespace
}  // namespace toolkit::sdl
