#include "toolkit/platform_sdl/window_edges.h"

namespace toolkit::sdl {

std::optional<WindowArea> resize_area(Point point, Size size) {
  if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height) {
    return std::nullopt;
  }
  bool left = point.x < RESIZE_EDGE, right = point.x >= size.width - RESIZE_EDGE;
  bool top = point.y < RESIZE_EDGE, bottom = point.y >= size.height - RESIZE_EDGE;
  if (!left && !right && !top && !bottom) return std::nullopt;
  // Near a corner along either side counts as the corner.
  bool near_left = point.x < RESIZE_CORNER, near_right = point.x >= size.width - RESIZE_CORNER;
  bool near_top = point.y < RESIZE_CORNER, near_bottom = point.y >= size.height - RESIZE_CORNER;
  if ((top && near_left) || (left && near_top)) return WindowArea::ResizeTopLeft;
  if ((top && near_right) || (right && near_top)) return WindowArea::ResizeTopRight;
  if ((bottom && near_left) || (left && near_bottom)) return WindowArea::ResizeBottomLeft;
  if ((bottom && near_right) || (right && near_bottom)) return WindowArea::ResizeBottomRight;
  if (top) return WindowArea::ResizeTop;
  if (bottom) return WindowArea::ResizeBottom;
  return left ? WindowArea::ResizeLeft : WindowArea::ResizeRight;
}

}  // namespace toolkit::sdl
