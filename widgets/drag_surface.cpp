#include "widgets/drag_surface.h"

#include <utility>

#include "toolkit/element/div.h"
#include "toolkit/window/window.h"

namespace widgets {

toolkit::Anchored& drag_surface(const toolkit::Window& window, toolkit::MouseHandler move,
                                toolkit::MouseHandler release,
                                std::optional<toolkit::CursorStyle> cursor) {
  toolkit::Div& surface = toolkit::div()
                              .id("drag-surface")
                              .w(toolkit::px(window.size().width))
                              .h(toolkit::px(window.size().height))
                              .flex_shrink_0()
                              .block_mouse()
                              .on_mouse_move(std::move(move))
                              .on_mouse_up(toolkit::MouseButton::Left, std::move(release));
  if (cursor) surface.cursor(*cursor);
  return toolkit::anchored().position({0, 0}).child(surface);
}

}  // namespace widgets
