#include "toolkit/platform_sdl/window_edges.h"

namespace toolkit::sdl {

std::optional<WindowArea> resize_area(Point point, Size size) {
  if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height) {
    return std::nullopt;
  }
  bool left = point.x < kResizeEdge, right = point.x >= size.width - kResizeEdge;
  bool top = point.y < kResizeEdge, bottom = point.y >= size.height - kResizeEdge;
  if (!left && !right && !top && !bottom) return std::nullopt;
  // Near a corner along either side counts as the corner.
  bool near_left = point.x < kResizeCorner, near_right = point.x >= size.width - kResizeCorner;
  bool near_top = point.y < kResizeCorner, near_bottom = point.y >= size.height - kResizeCorner;
  if ((top && near_left) || (left && near_top)) return WindowArea::resize_top_left;
  if ((top && near_right) || (right && near_top)) return WindowArea::resize_top_right;
  if ((bottom && near_left) || (left && near_bottom)) return WindowArea::resize_bottom_left;
  if ((bottom && near_right) || (right && near_bottom)) return WindowArea::resize_bottom_right;
  if (top) return WindowArea::resize_top;
  if (bottom) return WindowArea::resize_bottom;
  return left ? WindowArea::resize_left : WindowArea::resize_right;
}

}  // namespace toolkit::sdl
