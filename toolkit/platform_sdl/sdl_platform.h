#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <expected>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform_sdl/frame_pacing.h"
#include "toolkit/platform_sdl/sdl_error.h"
#include "toolkit/platform_sdl/x11_file_drag.h"
#include "toolkit/platform_sdl/x11_selections.h"
#include "toolkit/window/platform.h"

namespace toolkit::platform_linux {
class DesktopServices;
}

namespace toolkit::sdl {

class SdlWindow;

// The desktop platform on SDL2 (X11 or Wayland, chosen by SDL at run time; the
// offscreen driver without a display). One per process, created on the UI thread.
class SdlPlatform : public Platform {
 public:
  // Starts SDL's video; the error says why no window system could be reached.
  // `app_id` names the program's windows to the desktop (the X11 class, the Wayland
  // app id), which finds its icon and .desktop file by it; it holds for every window.
  static std::expected<std::shared_ptr<SdlPlatform>, SdlError> create(std::string_view app_id = {});
  ~SdlPlatform() override;

  std::shared_ptr<const Clock> clock() const override { return clock_; }
  void run(Dispatcher& dispatcher, std::move_only_function<void()> on_launch) override;
  void quit() override;
  void wake() override;
  std::expected<std::unique_ptr<PlatformWindow>, AppError> open_window(
      const WindowOptions& options) override;
  // Paints the window with the default painter, when a library set one.
  void window_opened(App& app, WindowId window) override;
  std::optional<Bounds> primary_display_bounds() const override;
  // The desktop's setting once desktop services are set, else light.
  WindowAppearance appearance() const override;
  std::optional<std::string> read_clipboard_text() override;
  void write_clipboard_text(std::string_view text) override;
  // On X11 through a connection of our own (pictures and copied files too); elsewhere
  // only the text.
  std::optional<ClipboardItem> read_clipboard() override;
  void write_clipboard(const ClipboardItem& item) override;
  // Through the desktop's services; none without them or when the chooser fails.
  void prompt_for_paths(PathPrompt prompt, PathPromptAnswer done) override;
  // Logical pixels are this many of the window system's pixels: more than 1 on X11
  // when the desktop asks for larger drawing (GDK_SCALE, Xft.dpi); 1 where the window
  // system scales itself.
  float content_scale() const { return content_scale_; }
  // Our own connection to the X server; null on other window systems.
  X11Selections* x11() const { return x11_.get(); }

  // The desktop's services (portals, file manager): windows follow their light or dark
  // setting from now on, and the app reaches opening and file dialogs through them.
  void set_desktop_services(std::shared_ptr<platform_linux::DesktopServices> desktop);
  const std::shared_ptr<platform_linux::DesktopServices>& desktop_services() const {
    return desktop_;
  }

  // What happens when the desktop asks the program to end (a signal, the session
  // ending); quits by default.
  void on_quit_requested(std::function<void()> handler) { quit_requested_ = std::move(handler); }
  // Handles the events already queued and draws requested frames, without waiting
  // (for tests that drive the loop themselves).
  void pump();
  std::string video_driver() const;
  const std::string& app_id() const { return app_id_; }

  // What paints the windows the app opens: the renderer's library sets it, so that a
  // program linking the renderer paints every window with it without asking. Unset,
  // windows show their background colour.
  using WindowPainterInstaller = void (*)(App&, WindowId);
  static void set_default_window_painter(WindowPainterInstaller install);

  // Bookkeeping of the open windows (SdlWindow registers itself).
  void add_window(SdlWindow* window);
  void remove_window(SdlWindow* window);
  // A window whose context new windows share textures with; none when none is open.
  SdlWindow* any_window() const;

 private:
  struct Key {};

 public:
  explicit SdlPlatform(Key);

 private:
  void handle(const SDL_Event& event);
  void handle_key_down(const SDL_Event& event);
  void handle_window_system_event(const SDL_Event& event);
  void connect_x11();
  // Draws the windows that asked for a frame; when `paced`, only those a refresh has
  // passed for since their last frame began (the event loop; tests that pump draw at once).
  void draw_frames(bool paced);
  // Whether the window asked for a frame and may draw it now; if so, its frame begins.
  bool frame_due(const SdlWindow& window);
  SdlWindow* window_for(Uint32 id) const;
  int wait_timeout_ms() const;

  std::shared_ptr<SystemClock> clock_ = std::make_shared<SystemClock>();
  Uint32 wake_event_ = 0;
  // Pushed from the desktop services' thread when the appearance changed.
  Uint32 appearance_event_ = 0;
  std::shared_ptr<platform_linux::DesktopServices> desktop_;
  std::atomic<bool> wake_pending_{false};
  std::atomic<bool> quitting_{false};
  Dispatcher* dispatcher_ = nullptr;
  std::map<Uint32, SdlWindow*> windows_;
  FramePacer pacer_;
  std::function<void()> quit_requested_;
  std::string app_id_;
  std::vector<std::string> dropped_;
  Uint32 drop_window_ = 0;
  float content_scale_ = 1;
  std::unique_ptr<X11Selections> x11_;
  std::unique_ptr<X11FileDrag> x11_file_drag_;
};

}  // namespace toolkit::sdl
