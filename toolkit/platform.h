#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/clock.h"
#include "toolkit/dispatcher.h"
#include "toolkit/geometry.h"
#include "toolkit/keystroke.h"
#include "toolkit/window_options.h"

namespace toolkit {

// A window of the platform (an SDL window, or a headless one in tests). The
// platform calls the callbacks on the UI thread.
class PlatformWindow {
 public:
  struct Callbacks {
    std::function<void(Bounds)> bounds_changed;
    std::function<void(bool active)> active_changed;
    std::function<void(WindowAppearance)> appearance_changed;
    // The user asked to close the window (the close button, alt-f4).
    std::function<void()> close_requested;
    // Time to draw a frame (after request_frame).
    std::function<void()> frame;
    // A key went down; returns whether it was handled (else it is text input).
    std::function<bool(const Keystroke&)> key_down;
  };

  virtual ~PlatformWindow() = default;
  virtual void set_callbacks(Callbacks callbacks) = 0;
  virtual Bounds bounds() const = 0;
  virtual bool is_active() const = 0;
  virtual WindowAppearance appearance() const = 0;
  virtual void request_frame() = 0;
  virtual void activate() = 0;
  virtual void minimize() = 0;
  // Maximises, or restores a maximised window.
  virtual void zoom() = 0;
  virtual void set_title(std::string_view title) = 0;
};

// What the toolkit needs of the operating system: an event loop on the UI thread,
// a clock, windows and displays.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual std::shared_ptr<const Clock> clock() const = 0;
  // Runs the event loop on the calling (UI) thread: calls `on_launch` once, then runs
  // the dispatcher's work whenever it is woken or a timer is due, until quit().
  virtual void run(Dispatcher& dispatcher, std::move_only_function<void()> on_launch) = 0;
  // Ends the event loop; safe from any thread.
  virtual void quit() = 0;
  // Work was posted to the dispatcher; safe from any thread.
  virtual void wake() = 0;

  virtual std::expected<std::unique_ptr<PlatformWindow>, std::string> open_window(
      const WindowOptions& options) = 0;
  virtual std::optional<Bounds> primary_display_bounds() const = 0;
  // The desktop's light or dark setting.
  virtual WindowAppearance appearance() const = 0;
};

}  // namespace toolkit
