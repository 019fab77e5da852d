#include "toolkit/app/test_app.h"

#include <algorithm>

#include "kernel/log.h"

namespace toolkit {

TestApp::TestApp(std::size_t background_threads) : platform_(std::make_shared<TestPlatform>()) {
  AppOptions options;
  options.platform = platform_;
  options.background_threads = background_threads;
  app_ = App::create(std::move(options));
}

TestApp::~TestApp() = default;

void TestApp::drop_app() {
  app_.reset();
}

void TestApp::run_until_parked() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto& dispatcher = app_->dispatcher();
  for (;;) {
    if (dispatcher.run_ready()) continue;
    if (app_->background_executor().jobs_in_flight() == 0) break;
    if (!app_->background_executor().wait_idle(deadline)) {
      kestrov_kernel::log::error("toolkit::test", "background jobs still running after 10 s");
      break;
    }
  }
}

void TestApp::advance_clock(Duration by) {
  auto& clock = platform_->virtual_clock();
  auto target = clock.now() + by;
  run_until_parked();
  for (;;) {
    auto next = app_->dispatcher().next_deadline();
    if (!next || *next > target) break;
    clock.advance_to(*next);
    run_until_parked();
  }
  clock.advance_to(target);
  run_until_parked();
}

bool TestApp::run_until(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  auto& dispatcher = app_->dispatcher();
  for (;;) {
    run_until_parked();
    if (done()) return true;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return done();
    // Other threads may make `done` true without posting to the app: look again soon.
    dispatcher.wait_for_post(std::min(deadline, now + std::chrono::milliseconds(2)));
  }
}

HeadlessWindow& TestApp::window(AnyWindowHandle handle) {
  return static_cast<HeadlessWindow&>(*app_->platform_window(handle));
}

bool TestApp::simulate_keystroke(AnyWindowHandle handle, std::string_view keys) {
  auto keystroke = Keystroke::parse(keys);
  if (!keystroke) {
    kestrov_kernel::log::error("toolkit::test", "{}", keystroke.error().text);
    return false;
  }
  return simulate_keystroke(handle, *keystroke);
}

bool TestApp::simulate_keystroke(AnyWindowHandle handle, const Keystroke& keystroke) {
  draw_windows();
  bool handled = window(handle).simulate_keystroke(keystroke);
  run_until_parked();
  return handled;
}

void TestApp::simulate_mouse(AnyWindowHandle handle, MouseEventKind kind, const MouseEvent& event) {
  draw_windows();
  window(handle).simulate_mouse(kind, event);
  run_until_parked();
  draw_windows();
}

void TestApp::simulate_mouse_move(AnyWindowHandle handle, Point position) {
  simulate_mouse(handle, MouseEventKind::Move, MouseEvent{position, std::nullopt, 0, {}});
}

void TestApp::simulate_click(AnyWindowHandle handle, Point position, MouseButton button,
                             int click_count) {
  simulate_mouse(handle, MouseEventKind::Down, MouseEvent{position, button, click_count, {}});
  simulate_mouse(handle, MouseEventKind::Up, MouseEvent{position, button, click_count, {}});
}

void TestApp::simulate_scroll(AnyWindowHandle handle, Point position, ScrollDelta delta,
                              Modifiers modifiers) {
  draw_windows();
  window(handle).simulate_scroll(ScrollEvent{position, delta, modifiers});
  run_until_parked();
  draw_windows();
}

void TestApp::simulate_text_input(AnyWindowHandle handle, std::string_view text) {
  draw_windows();
  window(handle).simulate_text_input(text);
  run_until_parked();
  draw_windows();
}

void TestApp::simulate_composition(AnyWindowHandle handle, std::string_view marked,
                                   std::size_t cursor) {
  draw_windows();
  window(handle).simulate_composition(marked, cursor);
  run_until_parked();
  draw_windows();
}

void TestApp::draw_windows() {
  for (auto handle : app_->windows()) {
    bool dirty =
        app_->update_window(handle, [](Window& w, App&) { return w.is_dirty(); }).value_or(false);
    if (dirty) window(handle).simulate_frame();
  }
  run_until_parked();
}

}  // namespace toolkit
