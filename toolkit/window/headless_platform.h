#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/element/interactivity.h"
#include "toolkit/window/platform.h"

namespace toolkit {

// A window without a screen: it keeps what the app sets and lets tests play the
// platform's part (resize, activate, change appearance, close, keys, frames).
class HeadlessWindow : public PlatformWindow {
 public:
  explicit HeadlessWindow(const WindowOptions& options, WindowAppearance appearance);

  void set_callbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }
  Bounds bounds() const override { return bounds_; }
  bool is_active() const override { return active_; }
  WindowAppearance appearance() const override { return appearance_; }
  void request_frame() override { ++frame_requests_; }
  void activate() override { simulate_activation(true); }
  void minimize() override { minimized_ = true; }
  void zoom() override { zoomed_ = !zoomed_; }
  bool is_maximized() const override { return zoomed_; }
  void set_title(std::string_view title) override { title_ = title; }

  const WindowOptions& options() const { return options_; }
  const std::string& title() const { return title_; }
  std::size_t frame_requests() const { return frame_requests_; }
  bool is_minimized() const { return minimized_; }
  bool is_zoomed() const { return zoomed_; }

  void simulate_resize(Bounds bounds);
  void simulate_activation(bool active);
  void simulate_appearance(WindowAppearance appearance);
  void simulate_close_request();
  void simulate_mouse(MouseEventKind kind, const MouseEvent& event);
  void simulate_mouse_exit() {
    if (callbacks_.mouse_exited) callbacks_.mouse_exited();
  }
  void simulate_file_drop(const std::vector<std::string>& paths, Point position) {
    if (callbacks_.files_dropped) callbacks_.files_dropped(paths, position);
  }
  void simulate_file_drag(const std::vector<std::string>& paths, Point position) {
    if (callbacks_.files_dragged) callbacks_.files_dragged(paths, position);
  }
  void simulate_file_drag_exit() {
    if (callbacks_.files_drag_exited) callbacks_.files_drag_exited();
  }
  void simulate_scroll(const ScrollEvent& event) {
    if (callbacks_.scroll) callbacks_.scroll(event);
  }
  void simulate_text_input(std::string_view text) {
    if (callbacks_.text_input) callbacks_.text_input(text);
  }
  void simulate_composition(std::string_view marked, std::size_t cursor) {
    if (callbacks_.composition) callbacks_.composition(marked, cursor);
  }
  void set_text_input_area(std::optional<Bounds> area) override { text_input_area_ = area; }
  // Where the app last said the focused text input's caret is.
  std::optional<Bounds> text_input_area() const { return text_input_area_; }
  void set_cursor(CursorStyle cursor) override { cursor_ = cursor; }
  void set_hit_test(std::function<WindowArea(Point)> hit_test) override {
    hit_test_ = std::move(hit_test);
  }
  // What the app's hit test says of a point, as the window system would ask it.
  WindowArea simulate_hit_test(Point at) const {
    return hit_test_ ? hit_test_(at) : WindowArea::Client;
  }
  void present(const DisplayList&) override { ++frames_presented_; }
  std::size_t frames_presented() const { return frames_presented_; }
  CursorStyle cursor() const { return cursor_; }
  void simulate_frame();
  // Whether the app handled the keystroke.
  bool simulate_keystroke(const Keystroke& keystroke);

 private:
  WindowOptions options_;
  Callbacks callbacks_;
  Bounds bounds_;
  CursorStyle cursor_ = CursorStyle::Arrow;
  std::optional<Bounds> text_input_area_;
  std::function<WindowArea(Point)> hit_test_;
  std::size_t frames_presented_ = 0;
  bool active_ = false;
  WindowAppearance appearance_;
  std::string title_;
  std::size_t frame_requests_ = 0;
  bool minimized_ = false;
  bool zoomed_ = false;
};

// A platform without a display: a real event loop on a clock, headless windows.
// Runs the application where no window system exists and, on a virtual clock,
// in tests (see TestPlatform).
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());

  std::shared_ptr<const Clock> clock() const override { return clock_; }
  void run(Dispatcher& dispatcher, std::move_only_function<void()> on_launch) override;
  void quit() override;
  void wake() override {}
  std::expected<std::unique_ptr<PlatformWindow>, AppError> open_window(
      const WindowOptions& options) override;
  std::optional<Bounds> primary_display_bounds() const override { return display_; }
  WindowAppearance appearance() const override { return appearance_; }
  // A clipboard of its own, for this program alone (text inputs' copy and paste).
  std::optional<std::string> read_clipboard_text() override { return clipboard_; }
  void write_clipboard_text(std::string_view text) override { clipboard_ = std::string(text); }

  // Every chooser opened so far, answered at once with the answer set last (none, as a
  // cancel, until a test sets one).
  void prompt_for_paths(PathPrompt prompt, PathPromptAnswer done) override {
    path_prompts_.push_back(std::move(prompt));
    done(path_answer_);
  }
  void set_path_answer(std::optional<std::vector<std::filesystem::path>> answer) {
    path_answer_ = std::move(answer);
  }
  const std::vector<PathPrompt>& path_prompts() const { return path_prompts_; }

  void set_primary_display(std::optional<Bounds> bounds) { display_ = bounds; }
  void set_appearance(WindowAppearance appearance) { appearance_ = appearance; }
  // The next window fails to open with this text.
  void fail_next_window(std::string text) { open_failure_ = std::move(text); }
  bool quit_requested() const { return quit_requested_.load(); }

 protected:
  std::shared_ptr<Clock> clock_;

 private:
  std::optional<Bounds> display_ = Bounds{{0, 0}, {1920, 1080}};
  WindowAppearance appearance_ = WindowAppearance::Light;
  std::optional<std::string> open_failure_;
  std::optional<std::string> clipboard_;
  std::vector<PathPrompt> path_prompts_;
  std::optional<std::vector<std::filesystem::path>> path_answer_;
  std::atomic<bool> quit_requested_{false};
  std::atomic<Dispatcher*> running_{nullptr};
};

}  // namespace toolkit
