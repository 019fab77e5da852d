#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "toolkit/app/app.h"
#include "toolkit/window/headless_platform.h"

namespace toolkit {

// A headless platform on a virtual clock: nothing waits for real time.
class TestPlatform : public HeadlessPlatform {
 public:
  TestPlatform() : HeadlessPlatform(std::make_shared<VirtualClock>()) {}
  VirtualClock& virtual_clock() { return static_cast<VirtualClock&>(*clock_); }
};

// An app on the test platform, driven step by step:
//
//   TestApp app;
//   auto counter = app->new_entity(Counter{});
//   app->spawn(...).detach();
//   app.advance_clock(500ms);   // runs the timers due meanwhile, in order
//   app.run_until_parked();     // runs everything that is ready
class TestApp {
 public:
  explicit TestApp(std::size_t background_threads = 2);
  ~TestApp();

  App& app() { return *app_; }
  App* operator->() { return app_.get(); }
  operator App&() { return *app_; }  // NOLINT: implicit
  TestPlatform& platform() { return *platform_; }
  std::weak_ptr<App> weak_app() const { return app_; }

  // Runs posted work, due timers and finished background jobs until nothing is
  // left to run now (waits at most 10 s of real time for background jobs).
  void run_until_parked();
  // Moves the virtual clock forward, running each timer at its own instant.
  void advance_clock(Duration by);
  // Runs work as it comes (from other threads too) until `done()`, for at most
  // `bound` of real time; `done()` is also looked at every few milliseconds, for what
  // other threads change without posting. Returns `done()`.
  bool run_until(const std::function<bool()>& done,
                 std::chrono::milliseconds bound = std::chrono::seconds(10));

  // Opens a window of the given view and draws its first frame.
  template <class V, class F>
  WindowHandle<V> open_window(F build, WindowOptions options = WindowOptions());
  HeadlessWindow& window(AnyWindowHandle handle);
  // Draws every window that asked for a frame, as the platform would before the next
  // input event.
  void draw_windows();
  // Parses `keys` ("ctrl-k") and types it into the window after drawing it; whether
  // it was handled.
  bool simulate_keystroke(AnyWindowHandle handle, std::string_view keys);
  bool simulate_keystroke(AnyWindowHandle handle, const Keystroke& keystroke);

  // Moves the pointer, presses or releases a button over the window after drawing it,
  // then runs what the event started and draws again.
  void simulate_mouse(AnyWindowHandle handle, MouseEventKind kind, const MouseEvent& event);
  void simulate_mouse_move(AnyWindowHandle handle, Point position);
  // A press and release at `position`; `click_count` 2 is a double click.
  void simulate_click(AnyWindowHandle handle, Point position,
                      MouseButton button = MouseButton::Left, int click_count = 1);

  // Turns the wheel (or moves on a touchpad) by `delta` over `position`.
  void simulate_scroll(AnyWindowHandle handle, Point position, ScrollDelta delta,
                       Modifiers modifiers = {});

  // Text typed into the window (after keystrokes nothing handled) or committed by the
  // input method, and the input method's composition so far (empty: it ended); each
  // after drawing the window, then runs what it started and draws again.
  void simulate_text_input(AnyWindowHandle handle, std::string_view text);
  void simulate_composition(AnyWindowHandle handle, std::string_view marked, std::size_t cursor);

  // Destroys the app (for tests of what outlives it).
  void drop_app();

 private:
  std::shared_ptr<TestPlatform> platform_;
  std::shared_ptr<App> app_;
};

template <class V, class F>
WindowHandle<V> TestApp::open_window(F build, WindowOptions options) {
  auto handle = app_->open_window<V>(options, std::move(build));
  run_until_parked();
  draw_windows();
  return *handle;
}

}  // namespace toolkit
