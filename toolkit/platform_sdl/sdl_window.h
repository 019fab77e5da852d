#pragma once

#include <SDL2/SDL.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/platform_sdl/double_press.h"
#include "toolkit/platform_sdl/png_image.h"
#include "toolkit/platform_sdl/sdl_error.h"
#include "toolkit/window/platform.h"

namespace toolkit::sdl {

class SdlPlatform;

// The colour a frame starts from, components 0 to 1.
struct ClearColor {
  float r = 1, g = 1, b = 1, a = 1;
};

// A window of the desktop with its own OpenGL ES 3 context (sharing textures with the
// platform's other windows).
class SdlWindow : public PlatformWindow {
 public:
  // Opens the window; use SdlPlatform::open_window.
  static std::expected<std::unique_ptr<SdlWindow>, SdlError> open(SdlPlatform& platform,
                                                                  const WindowOptions& options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void set_callbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }
  Bounds bounds() const override;
  bool is_active() const override { return active_; }
  WindowAppearance appearance() const override { return appearance_; }
  void request_frame() override;
  void activate() override;
  void minimize() override;
  void zoom() override;
  bool is_maximized() const override;
  void set_title(std::string_view title) override;
  float scale_factor() const override;
  void set_cursor(CursorStyle style) override;
  void set_text_input_area(std::optional<Bounds> area) override;
  void set_hit_test(std::function<WindowArea(Point)> hit_test) override;
  // Keeps the frame's list (owned by the app's window, alive until its next frame) for
  // the painter to draw.
  void present(const DisplayList& list) override { presented_ = &list; }

  Uint32 id() const { return SDL_GetWindowID(window_); }
  SDL_Window* sdl_window() const { return window_; }
  // The drawable's size in device pixels.
  Size pixel_size() const;
  void set_clear_color(ClearColor color);
  // Draws the window's contents after the background is cleared, with the window's
  // context current; given the last list presented (an empty one before the first), the
  // drawable's size in device pixels and the scale factor.
  using Painter = std::function<void(const DisplayList& list, Size pixel_size, float scale)>;
  void set_painter(Painter painter) {
    painter_ = std::move(painter);
    keeping_painter_ = nullptr;
  }
  // What the drawable holds when a painter that draws all of it starts.
  struct Drawable {
    // How many frames old its pixels are (1: the last frame's; 0: undefined), when the
    // window system says; without it the drawable is cleared to the background first.
    std::optional<int> age;
    ClearColor background;
  };
  // A painter that clears the drawable itself where it draws anew, so that a drawable
  // keeping its pixels between frames needs only the changed parts drawn. Replaces the
  // painter above. Returns whether it drew the frame: the window shows its background
  // when not.
  using KeepingPainter = std::function<bool(const DisplayList& list, Size pixel_size, float scale,
                                            const Drawable& drawable)>;
  void set_keeping_painter(KeepingPainter painter);
  // How a drawable keeps its pixels between frames: it says their age, it keeps the
  // last frame's, or they are undefined.
  enum class KeptPixels { Unasked, Aged, Preserved, Undefined };

  // Draws a frame if one was requested: the app's frame callback, then the window's
  // contents, then shows it.
  void draw_if_requested();
  bool frame_requested() const { return frame_requested_; }
  // Draws the window's contents now and reads them back (device pixels, top row first).
  std::expected<RgbaImage, SdlError> screenshot();

  // Events of this window, from the platform's loop. The text is the text the
  // platform produced for the key press, if any.
  void handle_window_event(const SDL_WindowEvent& event);
  // Returns whether the app handled the keystroke (its text is then not input).
  bool handle_key_down(const SDL_KeyboardEvent& event, std::optional<std::string> text);
  void handle_text_input(std::string_view text);
  void handle_text_editing(std::string_view marked, int cursor);
  void handle_mouse_button(const SDL_MouseButtonEvent& event);
  void handle_mouse_motion(const SDL_MouseMotionEvent& event);
  void handle_mouse_wheel(const SDL_MouseWheelEvent& event);
  // The files of a drop (none when the dragging program gave none).
  void handle_drop(std::vector<std::string> paths);
  // How the desktop portals name the window, for dialogs that belong to it: "x11:" and
  // its hexadecimal id on X11, empty elsewhere.
  std::string portal_handle() const;
  // The desktop's light or dark setting, from the platform.
  void set_appearance(WindowAppearance appearance);
  // Files another program drags over the window, at a point in the window system's
  // pixels; and their leaving without a drop.
  void handle_files_over(const std::vector<std::string>& paths, Point pixel_position);
  void handle_files_left();
  // The X window; 0 on other window systems.
  std::uint32_t x11_window() const { return x11_window_; }

 private:
  struct Key {};

 public:
  SdlWindow(Key, SdlPlatform& platform, SDL_Window* window, SDL_GLContext context,
            WindowAppearance appearance);

 private:
  static SDL_HitTestResult hit_test_thunk(SDL_Window* window, const SDL_Point* point, void* data);
  bool make_current();
  void paint();
  ClearColor background() const;
  // How many frames old the drawable's pixels are, when the window system says.
  std::optional<int> drawable_age();
  // A point in the window system's pixels, in logical pixels.
  Point logical(Point pixels) const;
  Point logical(int x, int y) const;

  SdlPlatform& platform_;
  SDL_Window* window_;
  SDL_GLContext context_;
  Callbacks callbacks_;
  bool active_ = false;
  WindowAppearance appearance_;
  bool frame_requested_ = false;
  // None until the app sets one: the appearance's own background then.
  std::optional<ClearColor> clear_color_;
  Painter painter_;
  KeepingPainter keeping_painter_;
  // Asked once, on the first frame.
  KeptPixels kept_pixels_ = KeptPixels::Unasked;
  // A frame drawn without being shown (a screenshot) leaves the drawable newer than its
  // age says: the next frame draws everything.
  bool drawable_unshown_ = false;
  const DisplayList* presented_ = nullptr;
  Point last_mouse_;
  std::function<WindowArea(Point)> hit_test_;
  // The last hit test that started a window move, to see a double click on the
  // title bar (the platform takes those clicks away from the window).
  DoublePress title_bar_presses_;
  Point hit_point_;
  WindowArea last_hit_area_ = WindowArea::Client;
  // Logical pixels are this many of SDL's window pixels (see SdlPlatform::content_scale).
  float content_scale_ = 1;
  std::uint32_t x11_window_ = 0;
  // Where files dragged in from another program hover now: the drop lands there (the
  // dragging program holds the pointer, so no motion events come meanwhile).
  std::optional<Point> file_drag_position_;
};

}  // namespace toolkit::sdl
