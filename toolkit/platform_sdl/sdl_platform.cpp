#include "toolkit/platform_sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "kernel/log.h"
#include "toolkit/async/dispatcher.h"
#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_sdl/gl_driver.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/platform_sdl/uri_list.h"
#include "toolkit/platform_sdl/x11_clipboard.h"
#include "toolkit/platform_sdl/x11_events.h"
#include "toolkit/platform_sdl/x11_scale.h"

namespace toolkit::sdl {

namespace {
constexpr std::string_view TARGET = "toolkit::sdl";
}

std::expected<std::shared_ptr<SdlPlatform>, SdlError> SdlPlatform::create(std::string_view app_id) {
  // SDL reads the class when the display opens.
  if (!app_id.empty()) {
    std::string id(app_id);
    setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 1);
    SDL_SetHint(SDL_HINT_APP_NAME, id.c_str());
  }
  // Windows close through the app, which decides when to quit; EGL on X11 too, so
  // that every driver gives the same OpenGL ES stack.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return std::unexpected(SdlError{std::string("cannot open the display: ") + SDL_GetError()});
  }
  auto platform = std::make_shared<SdlPlatform>(Key{});
  platform->app_id_ = app_id;
  platform->wake_event_ = SDL_RegisterEvents(2);
  if (platform->wake_event_ == static_cast<Uint32>(-1)) {
    return std::unexpected(
        SdlError{std::string("cannot register the wake-up event: ") + SDL_GetError()});
  }
  platform->appearance_event_ = platform->wake_event_ + 1;
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
  SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
  SDL_StartTextInput();
  keep_gl_driver_loaded();
  if (platform->video_driver() == "x11") platform->connect_x11();
  return platform;
}

void SdlPlatform::connect_x11() {
  auto connected = X11Selections::connect();
  if (!connected) {
    kestrov_kernel::log::warn(TARGET,
                              "{}: the clipboard holds text only, dragged files show "
                              "at the drop only",
                              connected.error().text);
    return;
  }
  x11_ = std::move(*connected);
  x11_file_drag_ = std::make_unique<X11FileDrag>(*x11_);
  // SDL answers drag-and-drop messages itself; it passes them on as window-system events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  const char* gdk_scale = std::getenv("GDK_SCALE");
  auto resources = x11_->root_text_property("RESOURCE_MANAGER");
  content_scale_ =
      x11_scale_factor(gdk_scale ? std::optional<std::string_view>(gdk_scale) : std::nullopt,
                       resources ? xft_dpi(*resources) : std::nullopt);
}

SdlPlatform::SdlPlatform(Key) {}

namespace {
// Set while static objects are constructed, read once the program runs.
SdlPlatform::WindowPainterInstaller& default_window_painter() {
  static SdlPlatform::WindowPainterInstaller install = nullptr;
  return install;
}
}  // namespace

void SdlPlatform::set_default_window_painter(WindowPainterInstaller install) {
  default_window_painter() = install;
}

void SdlPlatform::window_opened(App& app, WindowId window) {
  if (auto install = default_window_painter()) install(app, window);
}

SdlPlatform::~SdlPlatform() {
  if (desktop_) desktop_->watch_appearance(nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlPlatform::video_driver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

void SdlPlatform::run(Dispatcher& dispatcher, std::move_only_function<void()> on_launch) {
  dispatcher_ = &dispatcher;
  on_launch();
  while (!quitting_.load()) {
    dispatcher.run_ready();
    // SDL makes SIGTERM and SIGINT a quit event only when it looks at its queue. Looking
    // before drawing keeps a program told to end while it starts from first drawing (and
    // so compiling its shaders and rasterising its text), which held the exit for a second.
    if (SDL_QuitRequested()) {
      SDL_Event quit_event;
      while (SDL_PeepEvents(&quit_event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
        handle(quit_event);
      }
    }
    if (quitting_.load()) break;
    draw_frames(true);
    if (quitting_.load()) break;
    SDL_Event event;
    // Sleeps in the window system until an event, a post (a wake-up event) or the next
    // timer: an idle window costs nothing.
    if (SDL_WaitEventTimeout(&event, wait_timeout_ms())) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
  }
  dispatcher_ = nullptr;
}

int SdlPlatform::wait_timeout_ms() const {
  if (dispatcher_->has_posted()) return 0;
  auto deadline = dispatcher_->next_deadline();
  // A window that asked for a frame wakes the loop when its next refresh comes.
  for (const auto& [id, window] : windows_) {
    if (!window->frame_requested()) continue;
    auto frame_at = pacer_.next_frame_at(id);
    if (!frame_at || *frame_at <= clock_->now()) return 0;
    if (!deadline || *frame_at < *deadline) deadline = frame_at;
  }
  if (!deadline) return -1;
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - clock_->now()).count();
  return static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX));
}

void SdlPlatform::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (dispatcher_) dispatcher_->run_ready();
  draw_frames(false);
}

WindowAppearance SdlPlatform::appearance() const {
  return desktop_ ? desktop_->appearance() : WindowAppearance::Light;
}

void SdlPlatform::set_desktop_services(std::shared_ptr<platform_linux::DesktopServices> desktop) {
  desktop_ = std::move(desktop);
  // Only the event type is captured: the services may outlive the platform, and SDL
  // drops events pushed after it has stopped.
  desktop_->watch_appearance([event_type = appearance_event_](WindowAppearance) {
    SDL_Event event{};
    event.type = event_type;
    SDL_PushEvent(&event);
  });
}

void SdlPlatform::quit() {
  quitting_.store(true);
  wake();
}

void SdlPlatform::wake() {
  // One wake-up event in the queue at a time; the loop clears the flag before it runs
  // the dispatcher's work, so a later post pushes a new one.
  if (wake_pending_.exchange(true)) return;
  SDL_Event event{};
  event.type = wake_event_;
  if (SDL_PushEvent(&event) < 0) wake_pending_.store(false);
}

void SdlPlatform::draw_frames(bool paced) {
  std::vector<SdlWindow*> windows;
  for (auto& [id, window] : windows_) windows.push_back(window);
  for (auto* window : windows) {
    // A frame callback may close another window.
    if (std::find_if(windows_.begin(), windows_.end(),
                     [&](const auto& entry) { return entry.second == window; }) == windows_.end()) {
      continue;
    }
    if (paced && !frame_due(*window)) continue;
    window->draw_if_requested();
  }
}

bool SdlPlatform::frame_due(const SdlWindow& window) {
  if (!window.frame_requested()) return false;
  Instant now = clock_->now();
  if (!pacer_.due(window.id(), now)) return false;
  SDL_DisplayMode mode{};
  int refresh_hz =
      SDL_GetWindowDisplayMode(window.sdl_window(), &mode) == 0 ? mode.refresh_rate : 0;
  pacer_.frame_started(window.id(), now, FramePacer::refresh_interval(refresh_hz));
  return true;
}

SdlWindow* SdlPlatform::window_for(Uint32 id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

SdlWindow* SdlPlatform::any_window() const {
  return windows_.empty() ? nullptr : windows_.begin()->second;
}

void SdlPlatform::add_window(SdlWindow* window) {
  windows_[window->id()] = window;
}

void SdlPlatform::remove_window(SdlWindow* window) {
  pacer_.forget(window->id());
  std::erase_if(windows_, [&](const auto& entry) { return entry.second == window; });
}

void SdlPlatform::handle(const SDL_Event& event) {
  if (event.type == wake_event_) {
    wake_pending_.store(false);
    return;
  }
  if (event.type == appearance_event_) {
    auto appearance = this->appearance();
    for (auto& [id, window] : windows_) window->set_appearance(appearance);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      if (quit_requested_) {
        quit_requested_();
      } else {
        quit();
      }
      break;
    case SDL_WINDOWEVENT:
      if (auto* window = window_for(event.window.windowID))
        window->handle_window_event(event.window);
      break;
    case SDL_KEYDOWN:
      handle_key_down(event);
      break;
    case SDL_TEXTINPUT:
      if (auto* window = window_for(event.text.windowID))
        window->handle_text_input(event.text.text);
      break;
    case SDL_TEXTEDITING:
      if (auto* window = window_for(event.edit.windowID)) {
        window->handle_text_editing(event.edit.text, event.edit.start);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (auto* window = window_for(event.button.windowID))
        window->handle_mouse_button(event.button);
      break;
    case SDL_MOUSEMOTION:
      if (auto* window = window_for(event.motion.windowID))
        window->handle_mouse_motion(event.motion);
      break;
    case SDL_MOUSEWHEEL:
      if (auto* window = window_for(event.wheel.windowID)) window->handle_mouse_wheel(event.wheel);
      break;
    case SDL_DROPBEGIN:
      dropped_.clear();
      drop_window_ = event.drop.windowID;
      break;
    case SDL_DROPFILE:
      if (event.drop.file) {
        dropped_.emplace_back(event.drop.file);
        SDL_free(event.drop.file);
      }
      drop_window_ = event.drop.windowID;
      break;
    case SDL_DROPTEXT:
      // SDL takes text/plain when a program lists it before text/uri-list; file
      // managers write the same URIs there.
      if (event.drop.file) {
        for (auto& path : parse_uri_list(event.drop.file)) dropped_.push_back(std::move(path));
        SDL_free(event.drop.file);
      }
      drop_window_ = event.drop.windowID;
      break;
    case SDL_DROPCOMPLETE:
      if (auto* window = window_for(drop_window_)) window->handle_drop(std::exchange(dropped_, {}));
      dropped_.clear();
      break;
    case SDL_SYSWMEVENT:
      handle_window_system_event(event);
      break;
    default:
      break;
  }
}

void SdlPlatform::handle_window_system_event(const SDL_Event& event) {
  if (!x11_file_drag_) return;
  auto message = x11_client_message(event.syswm.msg);
  if (!message) return;
  auto drag = x11_file_drag_->handle(message->window, message->type, message->data);
  if (!drag) return;
  for (auto& [id, window] : windows_) {
    if (window->x11_window() != message->window) continue;
    if (auto* over = std::get_if<FilesOver>(&*drag)) {
      window->handle_files_over(over->paths, over->position);
    } else {
      window->handle_files_left();
    }
    break;
  }
}

void SdlPlatform::handle_key_down(const SDL_Event& event) {
  auto* window = window_for(event.key.windowID);
  // The text the key produced is the next event, already queued (none with ctrl held).
  std::optional<std::string> text;
  SDL_Event next;
  bool text_follows = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                      next.type == SDL_TEXTINPUT && next.text.windowID == event.key.windowID;
  if (text_follows) text = next.text.text;
  if (!window) return;
  if (window->handle_key_down(event.key, text) && text_follows) {
    // Handled as a binding: its text is not typed.
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }
}

std::expected<std::unique_ptr<PlatformWindow>, AppError> SdlPlatform::open_window(
    const WindowOptions& options) {
  auto window = SdlWindow::open(*this, options);
  if (!window) return std::unexpected(AppError{std::move(window.error().text)});
  return std::unique_ptr<PlatformWindow>(std::move(*window));
}

std::optional<Bounds> SdlPlatform::primary_display_bounds() const {
  SDL_Rect rect;
  if (SDL_GetDisplayBounds(0, &rect) != 0) return std::nullopt;
  float s = content_scale_;
  return Bounds{{static_cast<float>(rect.x) / s, static_cast<float>(rect.y) / s},
                {static_cast<float>(rect.w) / s, static_cast<float>(rect.h) / s}};
}

std::optional<std::string> SdlPlatform::read_clipboard_text() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string result(text);
  SDL_free(text);
  return result;
}

std::optional<ClipboardItem> SdlPlatform::read_clipboard() {
  if (x11_) return read_x11_clipboard(*x11_);
  return Platform::read_clipboard();
}

void SdlPlatform::prompt_for_paths(PathPrompt prompt, PathPromptAnswer done) {
  if (!desktop_) {
    done(std::nullopt);
    return;
  }
  platform_linux::OpenDialogOptions options;
  options.title = std::move(prompt.title);
  options.directory = prompt.directories;
  options.multiple = prompt.multiple;
  auto answer = std::make_shared<PathPromptAnswer>(std::move(done));
  desktop_->open_dialog(options, [answer](platform_linux::PathsResult result) {
    if (!result) {
      kestrov_kernel::log::warn(TARGET, "the file chooser failed: {}", result.error().text);
      (*answer)(std::nullopt);
      return;
    }
    (*answer)(std::move(*result));
  });
}

void SdlPlatform::write_clipboard(const ClipboardItem& item) {
  if (!x11_) return Platform::write_clipboard(item);
  if (!write_x11_clipboard(*x11_, item)) {
    kestrov_kernel::log::warn(TARGET, "cannot set the clipboard: another program holds it");
  }
}

void SdlPlatform::write_clipboard_text(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    kestrov_kernel::log::warn(TARGET, "cannot set the clipboard: {}", SDL_GetError());
  }
}

}  // namespace toolkit::sdl
