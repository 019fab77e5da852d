#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/geometry.h"

namespace toolkit {

using WindowId = std::uint64_t;

enum class WindowAppearance { Light, Dark };

enum class WindowKind {
  Normal,
  // Above other windows, without decorations (the quick-ask bar).
  Floating,
};

// How a window opens. Builder style:
//   WindowOptions().bounds(b).min_size({520, 420}).app_id("kestrov-ide")
struct WindowOptions {
  std::optional<Bounds> bounds_;
  std::optional<Size> min_size_;
  std::string app_id_;
  std::string title_;
  // The program draws its own title bar; the platform's is transparent.
  bool titlebar_transparent_ = false;
  // Where the platform's window controls sit when the title bar is the program's.
  std::optional<Point> controls_position_;
  WindowKind kind_ = WindowKind::Normal;
  bool focus_ = true;
  bool show_ = true;
  bool transparent_ = false;

  WindowOptions& bounds(Bounds value) { return bounds_ = value, *this; }
  WindowOptions& min_size(Size value) { return min_size_ = value, *this; }
  WindowOptions& app_id(std::string value) { return app_id_ = std::move(value), *this; }
  WindowOptions& title(std::string value) { return title_ = std::move(value), *this; }
  WindowOptions& titlebar_transparent(bool value) { return titlebar_transparent_ = value, *this; }
  WindowOptions& controls_position(Point value) { return controls_position_ = value, *this; }
  WindowOptions& kind(WindowKind value) { return kind_ = value, *this; }
  WindowOptions& focus(bool value) { return focus_ = value, *this; }
  WindowOptions& show(bool value) { return show_ = value, *this; }
  WindowOptions& transparent(bool value) { return transparent_ = value, *this; }
};

}  // namespace toolkit
