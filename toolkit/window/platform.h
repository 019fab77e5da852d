#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/async/clock.h"
#include "toolkit/error.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"
#include "toolkit/input/clipboard.h"
#include "toolkit/input/keystroke.h"
#include "toolkit/window/window_options.h"

namespace toolkit {

enum class MouseButton { Left, Right, Middle, Back, Forward };

// What a file chooser asks the user for.
struct PathPrompt {
  std::string title;
  bool directories = false;  // folders instead of files
  bool multiple = false;
  bool operator==(const PathPrompt&) const = default;
};
// The chosen paths; none when the user cancelled or no chooser could open.
using PathPromptAnswer =
    std::move_only_function<void(std::optional<std::vector<std::filesystem::path>>)>;

// A pointer event in window coordinates (logical pixels).
struct MouseEvent {
  Point position;
  // The button that went down or up; none for a move.
  std::optional<MouseButton> button;
  // 1 for a single click, 2 for a double click, and so on.
  int click_count = 0;
  Modifiers modifiers;
};

// How far a wheel or touchpad moved; positive is right and down. A notched wheel moves
// in lines (scroll containers turn one into their text's line height); touchpads and
// smooth wheels move in pixels.
struct ScrollDelta {
  enum class Unit : std::uint8_t { Lines, Pixels };
  Point value;
  Unit unit = Unit::Lines;

  static ScrollDelta lines(Point value) { return {value, Unit::Lines}; }
  static ScrollDelta pixels(Point value) { return {value, Unit::Pixels}; }
  // The movement in pixels, where one line is `line_height` pixels.
  Point to_pixels(float line_height) const {
    if (unit == Unit::Pixels) return value;
    return {value.x * line_height, value.y * line_height};
  }
  friend bool operator==(const ScrollDelta&, const ScrollDelta&) = default;
};

struct ScrollEvent {
  Point position;
  ScrollDelta delta;
  Modifiers modifiers;
};

enum class CursorStyle {
  Arrow,
  Ibeam,
  PointingHand,
  Crosshair,
  NotAllowed,
  Grab,
  ResizeLeftRight,
  ResizeUpDown,
  ResizeDiagonalDown,  // north-west to south-east
  ResizeDiagonalUp,    // north-east to south-west
  Wait,
  Hidden,
};

// What a point of a window without the platform's title bar is: the app's title bar
// drags the window (a double click zooms it), the edges resize it.
enum class WindowArea {
  Client,
  Drag,
  ResizeTop,
  ResizeBottom,
  ResizeLeft,
  ResizeRight,
  ResizeTopLeft,
  ResizeTopRight,
  ResizeBottomLeft,
  ResizeBottomRight,
};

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
    // Text typed or committed by an input method (after key_down returned false).
    std::function<void(std::string_view text)> text_input;
    // The input method's uncommitted (marked) text and the cursor's byte offset in
    // it; an empty text ends the composition.
    std::function<void(std::string_view marked, std::size_t cursor)> composition;
    std::function<void(const MouseEvent&)> mouse_down;
    std::function<void(const MouseEvent&)> mouse_up;
    std::function<void(const MouseEvent&)> mouse_moved;
    // The pointer left the window.
    std::function<void()> mouse_exited;
    std::function<void(const ScrollEvent&)> scroll;
    // Files from another program were dropped at `position`.
    std::function<void(const std::vector<std::string>& paths, Point position)> files_dropped;
    // Files from another program are dragged over the window, now at `position`. The
    // paths may be empty until the dragging program has handed them over.
    std::function<void(const std::vector<std::string>& paths, Point position)> files_dragged;
    // The files dragged over the window left it without being dropped.
    std::function<void()> files_drag_exited;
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
  virtual bool is_maximized() const { return false; }
  virtual void set_title(std::string_view title) = 0;
  // A frame was painted: draw it on the screen.
  virtual void present(const DisplayList&) {}

  // Device pixels per logical pixel.
  virtual float scale_factor() const { return 1; }
  virtual void set_cursor(CursorStyle) {}
  // Where the focused text input is: the input method places its candidates below
  // it. Nothing when no text input has focus.
  virtual void set_text_input_area(std::optional<Bounds>) {}
  // For windows without the platform's title bar: which area a point belongs to.
  virtual void set_hit_test(std::function<WindowArea(Point)>) {}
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

  // The error says why the window system refused the window.
  virtual std::expected<std::unique_ptr<PlatformWindow>, AppError> open_window(
      const WindowOptions& options) = 0;
  // The app opened window `id` on this platform (its root view is set): the place to
  // attach what draws it.
  virtual void window_opened(App&, WindowId) {}
  virtual std::optional<Bounds> primary_display_bounds() const = 0;
  // The desktop's light or dark setting.
  virtual WindowAppearance appearance() const = 0;

  // Plain text on the clipboard (CLIPBOARD, not the primary selection).
  virtual std::optional<std::string> read_clipboard_text() { return std::nullopt; }
  virtual void write_clipboard_text(std::string_view) {}
  // What the clipboard holds (text, pictures, copied files); nothing when it is empty
  // or the program owning it did not answer in time (the wait is bounded).
  virtual std::optional<ClipboardItem> read_clipboard() {
    auto text = read_clipboard_text();
    if (!text) return std::nullopt;
    return ClipboardItem::from_text(std::move(*text));
  }
  // Puts the item on the clipboard, each entry in the forms other programs ask for.
  virtual void write_clipboard(const ClipboardItem& item) {
    if (auto text = item.text()) write_clipboard_text(*text);
  }
  // Opens the desktop's file chooser. `done` runs once, on any thread, when it closes;
  // without a chooser it runs at once with none.
  virtual void prompt_for_paths(PathPrompt, PathPromptAnswer done) { done(std::nullopt); }
};

}  // namespace toolkit
