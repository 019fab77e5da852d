#include "toolkit/window/headless_platform.h"

#include <chrono>

#include "toolkit/async/dispatcher.h"

namespace toolkit {

HeadlessWindow::HeadlessWindow(const WindowOptions& options, WindowAppearance appearance)
    : options_(options),
      bounds_(options.bounds_.value_or(Bounds{{0, 0}, {1280, 820}})),
      active_(options.focus_),
      appearance_(appearance),
      title_(options.title_) {}

void HeadlessWindow::simulate_resize(Bounds bounds) {
  bounds_ = bounds;
  if (callbacks_.bounds_changed) callbacks_.bounds_changed(bounds);
}

void HeadlessWindow::simulate_activation(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (callbacks_.active_changed) callbacks_.active_changed(active);
}

void HeadlessWindow::simulate_appearance(WindowAppearance appearance) {
  appearance_ = appearance;
  if (callbacks_.appearance_changed) callbacks_.appearance_changed(appearance);
}

void HeadlessWindow::simulate_close_request() {
  if (callbacks_.close_requested) callbacks_.close_requested();
}

void HeadlessWindow::simulate_frame() {
  if (callbacks_.frame) callbacks_.frame();
}

void HeadlessWindow::simulate_mouse(MouseEventKind kind, const MouseEvent& event) {
  const auto& callback = kind == MouseEventKind::Down ? callbacks_.mouse_down
                         : kind == MouseEventKind::Up ? callbacks_.mouse_up
                                                      : callbacks_.mouse_moved;
  if (callback) callback(event);
}

bool HeadlessWindow::simulate_keystroke(const Keystroke& keystroke) {
  return callbacks_.key_down && callbacks_.key_down(keystroke);
}

HeadlessPlatform::HeadlessPlatform(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

void HeadlessPlatform::run(Dispatcher& dispatcher, std::move_only_function<void()> on_launch) {
  running_ = &dispatcher;
  on_launch();
  while (!quit_requested_.load()) {
    dispatcher.run_ready();
    if (quit_requested_.load()) break;
    // Sleeps until a post, a new or due timer, or a second at most; a quit request
    // posts too.
    dispatcher.wait_for_work(std::chrono::steady_clock::now() + std::chrono::seconds(1));
  }
  running_ = nullptr;
}

void HeadlessPlatform::quit() {
  quit_requested_.store(true);
  if (auto* dispatcher = running_.load()) dispatcher->post([] {});
}

std::expected<std::unique_ptr<PlatformWindow>, AppError> HeadlessPlatform::open_window(
    const WindowOptions& options) {
  if (open_failure_) return std::unexpected(AppError{*std::exchange(open_failure_, std::nullopt)});
  return std::make_unique<HeadlessWindow>(options, appearance_);
}

}  // namespace toolkit
