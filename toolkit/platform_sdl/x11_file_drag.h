#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/platform_sdl/x11_selections.h"

namespace toolkit::sdl {

// Files another program drags over a window, at a point in the window's pixels.
struct FilesOver {
  std::vector<std::string> paths;
  Point position;
};
// The dragged files left the window without a drop.
struct FilesLeft {};
using FileDragEvent = std::variant<FilesOver, FilesLeft>;

// Follows the drag-and-drop messages (XDND) other programs send to our windows, which
// SDL answers but only reports at the drop: where dragged files hover, and which
// files they are (asked of the dragging program once per drag).
class X11FileDrag {
 public:
  explicit X11FileDrag(X11Selections& selections);

  // A client message to our window `window`: what to tell the window, if anything.
  std::optional<FileDragEvent> handle(std::uint32_t window, std::uint32_t type,
                                      const std::array<std::uint32_t, 5>& data);

 private:
  bool offers_files(std::uint32_t source, const std::array<std::uint32_t, 5>& data);
  std::optional<Point> window_point(std::uint32_t window, std::uint32_t root_xy);

  X11Selections& selections_;
  std::uint32_t enter_, position_, leave_, drop_, type_list_, uri_list_;
  // The drag over one of our windows, while it offers files.
  struct Drag {
    std::uint32_t window = 0;
    std::uint32_t source = 0;
    std::optional<std::vector<std::string>> paths;
  };
  std::optional<Drag> drag_;
};

}  // namespace toolkit::sdl
