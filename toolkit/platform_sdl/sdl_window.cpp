#include "toolkit/platform_sdl/sdl_window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "kernel/log.h"
#include "kernel/text.h"
#include "toolkit/platform_sdl/input_translation.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/window_edges.h"
#include "toolkit/platform_sdl/x11_events.h"
#include "toolkit/scene/display_list.h"

namespace toolkit::sdl {

namespace {

constexpr std::string_view TARGET = "toolkit::sdl";
constexpr Size DEFAULT_SIZE{1280, 820};

SdlError sdl_error(std::string_view what) {
  return {std::string(what) + ": " + SDL_GetError()};
}

Point point_of(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

Uint32 window_flags(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!options.show_) flags |= SDL_WINDOW_HIDDEN;
  if (options.kind_ == WindowKind::Floating) {
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (options.titlebar_transparent_) flags |= SDL_WINDOW_BORDERLESS;
  }
  return flags;
}

// How an EGL surface keeps its pixels from one frame to the next. A surface that can
// preserve them but does not by default is made to, when it cannot say their age.
SdlWindow::KeptPixels kept_pixels_of(EGLDisplay display, EGLSurface surface) {
  const char* listed = eglQueryString(display, EGL_EXTENSIONS);
  std::string_view extensions = listed ? listed : "";
  if (extensions.find("EGL_EXT_buffer_age") != std::string_view::npos) {
    return SdlWindow::KeptPixels::Aged;
  }
  EGLint config_id = 0, count = 0, surface_type = 0, behaviour = 0;
  EGLConfig config = nullptr;
  eglQuerySurface(display, surface, EGL_CONFIG_ID, &config_id);
  const EGLint wanted[] = {EGL_CONFIG_ID, config_id, EGL_NONE};
  if (!eglChooseConfig(display, wanted, &config, 1, &count) || count != 1 ||
      !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surface_type)) {
    return SdlWindow::KeptPixels::Undefined;
  }
  // A surface that cannot be a window's is a pixel buffer: showing it changes nothing.
  if (!(surface_type & EGL_WINDOW_BIT)) return SdlWindow::KeptPixels::Preserved;
  if ((surface_type & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) &&
      eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) {
    return SdlWindow::KeptPixels::Preserved;
  }
  if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
      behaviour == EGL_BUFFER_PRESERVED) {
    return SdlWindow::KeptPixels::Preserved;
  }
  return SdlWindow::KeptPixels::Undefined;
}

}  // namespace

std::expected<std::unique_ptr<SdlWindow>, SdlError> SdlWindow::open(SdlPlatform& platform,
                                                                    const WindowOptions& options) {
  if (!options.app_id_.empty() && options.app_id_ != platform.app_id()) {
    kestrov_kernel::log::warn(TARGET,
                              "window app id {} differs from the program's {}: the "
                              "platform is created with the app id",
                              options.app_id_, platform.app_id());
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, options.transparent_ ? 8 : 0);
  // Textures (glyph atlases, images) are shared by every window's context.
  SdlWindow* sibling = platform.any_window();
  if (sibling) sibling->make_current();
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, sibling ? 1 : 0);

  // Sizes and places are logical pixels; SDL's are the window system's.
  float scale = platform.content_scale();
  auto pixels = [scale](float logical) { return static_cast<int>(std::lround(logical * scale)); };
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  Size size = DEFAULT_SIZE;
  if (options.bounds_) {
    x = pixels(options.bounds_->origin.x);
    y = pixels(options.bounds_->origin.y);
    size = options.bounds_->size;
  }
  int width = std::max(1, pixels(size.width));
  int height = std::max(1, pixels(size.height));
  SDL_Window* window =
      SDL_CreateWindow(options.title_.c_str(), x, y, width, height, window_flags(options));
  if (!window) return std::unexpected(sdl_error("cannot open a window"));
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    auto error = sdl_error("cannot create an OpenGL ES 3 context");
    SDL_DestroyWindow(window);
    return std::unexpected(std::move(error));
  }
  // Frames wait for the display's refresh where the driver can.
  SDL_GL_SetSwapInterval(1);
  if (options.min_size_) {
    SDL_SetWindowMinimumSize(window, pixels(options.min_size_->width),
                             pixels(options.min_size_->height));
  }
  auto result =
      std::make_unique<SdlWindow>(Key{}, platform, window, context, platform.appearance());
  result->content_scale_ = scale;
  result->x11_window_ = x11_window_of(window);
  result->active_ = options.focus_ && options.show_;
  if (options.focus_ && options.show_) SDL_RaiseWindow(window);
  if (options.titlebar_transparent_ || options.kind_ == WindowKind::Floating) {
    // The app draws the title bar: its hit test says where the window drags and resizes.
    SDL_SetWindowHitTest(window, &SdlWindow::hit_test_thunk, result.get());
  }
  platform.add_window(result.get());
  return result;
}

SdlWindow::SdlWindow(Key, SdlPlatform& platform, SDL_Window* window, SDL_GLContext context,
                     WindowAppearance appearance)
    : platform_(platform), window_(window), context_(context), appearance_(appearance) {}

SdlWindow::~SdlWindow() {
  platform_.remove_window(this);
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

Bounds SdlWindow::bounds() const {
  int x, y, w, h;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  Point size = logical(w, h);
  return {logical(x, y), {size.x, size.y}};
}

Point SdlWindow::logical(Point pixels) const {
  return {pixels.x / content_scale_, pixels.y / content_scale_};
}

Point SdlWindow::logical(int x, int y) const {
  return logical(point_of(x, y));
}

Size SdlWindow::pixel_size() const {
  int w, h;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlWindow::scale_factor() const {
  int w, h;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0) return content_scale_;
  return pixel_size().width / static_cast<float>(w) * content_scale_;
}

void SdlWindow::request_frame() {
  frame_requested_ = true;
}

void SdlWindow::activate() {
  SDL_RaiseWindow(window_);
}

void SdlWindow::minimize() {
  SDL_MinimizeWindow(window_);
}

void SdlWindow::zoom() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) {
    SDL_RestoreWindow(window_);
  } else {
    SDL_MaximizeWindow(window_);
  }
}

bool SdlWindow::is_maximized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlWindow::set_title(std::string_view title) {
  SDL_SetWindowTitle(window_, std::string(title).c_str());
}

void SdlWindow::set_cursor(CursorStyle style) {
  if (style == CursorStyle::Hidden) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_ShowCursor(SDL_ENABLE);
  // SDL keeps one cursor of each shape for the process.
  static SDL_Cursor* cursors[SDL_NUM_SYSTEM_CURSORS] = {};
  auto shape = system_cursor(style);
  if (!cursors[shape]) cursors[shape] = SDL_CreateSystemCursor(shape);
  if (cursors[shape]) SDL_SetCursor(cursors[shape]);
}

void SdlWindow::set_text_input_area(std::optional<Bounds> area) {
  if (!area) return;
  float s = content_scale_;
  SDL_Rect rect{static_cast<int>(area->origin.x * s), static_cast<int>(area->origin.y * s),
                static_cast<int>(std::ceil(area->size.width * s)),
                static_cast<int>(std::ceil(area->size.height * s))};
  SDL_SetTextInputRect(&rect);
}

void SdlWindow::set_hit_test(std::function<WindowArea(Point)> hit_test) {
  hit_test_ = std::move(hit_test);
  SDL_SetWindowHitTest(window_, &SdlWindow::hit_test_thunk, this);
}

SDL_HitTestResult SdlWindow::hit_test_thunk(SDL_Window*, const SDL_Point* point, void* data) {
  auto* self = static_cast<SdlWindow*>(data);
  Point at = self->logical(point->x, point->y);
  // The edges of a resizable window without the platform's frame come first, then
  // what the app's title bar says.
  std::optional<WindowArea> edge;
  Uint32 flags = SDL_GetWindowFlags(self->window_);
  if ((flags & SDL_WINDOW_BORDERLESS) && (flags & SDL_WINDOW_RESIZABLE) &&
      !(flags & SDL_WINDOW_MAXIMIZED)) {
    edge = resize_area(at, self->bounds().size);
  }
  WindowArea area = edge ? *edge : self->hit_test_ ? self->hit_test_(at) : WindowArea::Client;
  self->last_hit_area_ = area;
  self->hit_point_ = point_of(point->x, point->y);
  return hit_test_result(area);
}

void SdlWindow::set_clear_color(ClearColor color) {
  clear_color_ = color;
  request_frame();
}

bool SdlWindow::make_current() {
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    kestrov_kernel::log::error(TARGET, "cannot use the window's OpenGL context: {}",
                               SDL_GetError());
    return false;
  }
  return true;
}

void SdlWindow::set_keeping_painter(KeepingPainter painter) {
  keeping_painter_ = std::move(painter);
  painter_ = nullptr;
}

ClearColor SdlWindow::background() const {
  return clear_color_.value_or(
      appearance_ == WindowAppearance::Dark ? ClearColor{0.11f, 0.11f, 0.12f, 1} : ClearColor{});
}

std::optional<int> SdlWindow::drawable_age() {
  EGLDisplay display = eglGetCurrentDisplay();
  EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  // Another window system's GL (GLX) says nothing of it here.
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return std::nullopt;
  if (kept_pixels_ == KeptPixels::Unasked) kept_pixels_ = kept_pixels_of(display, surface);
  switch (kept_pixels_) {
    case KeptPixels::Aged: {
      EGLint age = 0;
      if (!eglQuerySurface(display, surface, EGL_BUFFER_AGE_EXT, &age)) return std::nullopt;
      return std::max(age, 0);
    }
    case KeptPixels::Preserved:
      return 1;
    default:
      return std::nullopt;
  }
}

void SdlWindow::paint() {
  auto size = pixel_size();
  glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
  ClearColor color = background();
  std::optional<int> age;
  if (keeping_painter_) {
    age = drawable_age();
    if (age && std::exchange(drawable_unshown_, false)) age = 0;
  }
  auto clear = [&] {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  // A painter that keeps pixels clears where it draws anew.
  if (!age) clear();
  static const DisplayList NOTHING;
  const DisplayList& list = presented_ ? *presented_ : NOTHING;
  if (keeping_painter_) {
    if (!keeping_painter_(list, size, scale_factor(), {age, color}) && age) clear();
  } else if (painter_) {
    painter_(list, size, scale_factor());
  }
}

void SdlWindow::draw_if_requested() {
  if (!frame_requested_) return;
  frame_requested_ = false;
  if (callbacks_.frame) callbacks_.frame();
  if (!make_current()) return;
  paint();
  SDL_GL_SwapWindow(window_);
}

std::expected<RgbaImage, SdlError> SdlWindow::screenshot() {
  if (!make_current()) return std::unexpected(sdl_error("cannot use the window's OpenGL context"));
  paint();
  // Only a drawable whose age counts its showings is newer than that now.
  drawable_unshown_ = kept_pixels_ == KeptPixels::Aged;
  glFinish();
  auto size = pixel_size();
  RgbaImage image;
  image.width = static_cast<int>(size.width);
  image.height = static_cast<int>(size.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    return std::unexpected(
        SdlError{"cannot read the window's pixels (OpenGL error " + std::to_string(error) + ")"});
  }
  // OpenGL's rows go from the bottom up.
  std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < image.height / 2; ++y) {
    auto* top = &image.pixels[y * row];
    auto* bottom = &image.pixels[(image.height - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

void SdlWindow::handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
    // Another display may have another scale factor.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      if (callbacks_.bounds_changed) callbacks_.bounds_changed(bounds());
      request_frame();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      request_frame();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool active = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (active == active_) break;
      active_ = active;
      if (callbacks_.active_changed) callbacks_.active_changed(active);
      break;
    }
    case SDL_WINDOWEVENT_LEAVE:
      if (callbacks_.mouse_exited) callbacks_.mouse_exited();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (callbacks_.close_requested) callbacks_.close_requested();
      break;
    case SDL_WINDOWEVENT_HIT_TEST: {
      // The window system took a press on the app's title bar; two in quick
      // succession at one place are a double click, which zooms the window.
      if (last_hit_area_ != WindowArea::Drag) break;
      if (title_bar_presses_.press(SDL_GetTicks(), hit_point_)) zoom();
      break;
    }
    default:
      break;
  }
}

bool SdlWindow::handle_key_down(const SDL_KeyboardEvent& event, std::optional<std::string> text) {
  auto keystroke = translate_key(event.keysym.sym, event.keysym.mod, std::move(text));
  if (!keystroke || !callbacks_.key_down) return false;
  return callbacks_.key_down(*keystroke);
}

void SdlWindow::handle_text_input(std::string_view text) {
  if (callbacks_.text_input) callbacks_.text_input(text);
}

void SdlWindow::handle_text_editing(std::string_view marked, int cursor) {
  if (!callbacks_.composition) return;
  // SDL counts the cursor in characters; the toolkit in bytes.
  auto chars = static_cast<std::size_t>(std::max(cursor, 0));
  callbacks_.composition(marked, kestrov_kernel::first_chars(marked, chars).size());
}

void SdlWindow::handle_mouse_button(const SDL_MouseButtonEvent& event) {
  MouseEvent mouse;
  mouse.position = logical(event.x, event.y);
  mouse.button = translate_button(event.button);
  mouse.click_count = event.clicks;
  mouse.modifiers = translate_modifiers(SDL_GetModState());
  last_mouse_ = mouse.position;
  if (!mouse.button) return;
  auto& callback = event.type == SDL_MOUSEBUTTONDOWN ? callbacks_.mouse_down : callbacks_.mouse_up;
  if (callback) callback(mouse);
}

void SdlWindow::handle_mouse_motion(const SDL_MouseMotionEvent& event) {
  MouseEvent mouse;
  mouse.position = logical(event.x, event.y);
  mouse.modifiers = translate_modifiers(SDL_GetModState());
  last_mouse_ = mouse.position;
  if (callbacks_.mouse_moved) callbacks_.mouse_moved(mouse);
}

void SdlWindow::handle_mouse_wheel(const SDL_MouseWheelEvent& event) {
  ScrollEvent scroll;
  scroll.position = last_mouse_;
  scroll.modifiers = translate_modifiers(SDL_GetModState());
  scroll.delta = wheel_delta(event.preciseX, event.preciseY,
                             event.direction == SDL_MOUSEWHEEL_FLIPPED, scroll.modifiers.shift);
  if (scroll.delta.unit == ScrollDelta::Unit::Pixels) {
    // The window system's pixels, in the toolkit's logical ones.
    scroll.delta.value = logical(scroll.delta.value);
  }
  if (callbacks_.scroll) callbacks_.scroll(scroll);
}

void SdlWindow::handle_drop(std::vector<std::string> paths) {
  Point at = file_drag_position_.value_or(last_mouse_);
  bool dragged = std::exchange(file_drag_position_, std::nullopt).has_value();
  if (paths.empty()) {
    if (dragged && callbacks_.files_drag_exited) callbacks_.files_drag_exited();
    return;
  }
  if (callbacks_.files_dropped) callbacks_.files_dropped(paths, at);
}

void SdlWindow::handle_files_over(const std::vector<std::string>& paths, Point pixel_position) {
  file_drag_position_ = logical(pixel_position);
  if (callbacks_.files_dragged) callbacks_.files_dragged(paths, *file_drag_position_);
}

void SdlWindow::handle_files_left() {
  file_drag_position_.reset();
  if (callbacks_.files_drag_exited) callbacks_.files_drag_exited();
}

std::string SdlWindow::portal_handle() const {
  return x11_window_ ? fmt::format("x11:{:x}", x11_window_) : std::string();
}

void SdlWindow::set_appearance(WindowAppearance appearance) {
  if (appearance == appearance_) return;
  appearance_ = appearance;
  if (callbacks_.appearance_changed) callbacks_.appearance_changed(appearance);
  request_frame();
}

}  // namespace toolkit::sdl
