#include "widgets/resize_handle.h"

#include <memory>
#include <optional>
#include <string>

#include "toolkit/element/div.h"
#include "toolkit/element/element.h"
#include "toolkit/element/frame_arena.h"
#include "toolkit/window/window.h"
#include "widgets/drag_surface.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::px;

namespace {

// A drag of the edge: where the pointer went down, and the pane's size then.
struct EdgeDrag {
  float pointer = 0;
  float size = 0;
};
struct HandleState {
  std::optional<EdgeDrag> drag;
};

bool is_horizontal(PaneEdge edge) {
  return edge == PaneEdge::Left || edge == PaneEdge::Right;
}

// The size with the edge moved to the pointer: the left and top edges grow the pane
// when they move towards the start of the axis.
float size_at(const EdgeDrag& drag, PaneEdge edge, toolkit::Point pointer) {
  float along = is_horizontal(edge) ? pointer.x : pointer.y;
  float moved = along - drag.pointer;
  bool grows_forward = edge == PaneEdge::Right || edge == PaneEdge::Bottom;
  return drag.size + (grows_forward ? moved : -moved);
}

}  // namespace

ResizeHandle& ResizeHandle::create(toolkit::ElementId id, PaneEdge edge, float size) {
  return toolkit::frame_arena().make<ResizeHandle>(std::move(id), edge, size);
}

toolkit::AnyElement ResizeHandle::build(toolkit::FrameContext& cx) {
  std::string key = "resize-handle:";
  key += cx.push_id(id_);
  cx.pop_id();
  auto state = cx.states().get<std::shared_ptr<HandleState>>(
      key, [] { return std::make_shared<HandleState>(); });

  const bool horizontal = is_horizontal(edge_);
  const toolkit::CursorStyle cursor =
      horizontal ? toolkit::CursorStyle::ResizeLeftRight : toolkit::CursorStyle::ResizeUpDown;
  const auto outside = px(-THICKNESS / 2);
  toolkit::Div& handle =
      toolkit::div().id(id_).absolute().flex().cursor(cursor).group("resize-edge");
  if (horizontal) {
    handle.top(px(0)).bottom(px(0)).w(px(THICKNESS)).justify_center();
    if (edge_ == PaneEdge::Left) {
      handle.left(outside);
    } else {
      handle.right(outside);
    }
  } else {
    handle.left(px(0)).right(px(0)).h(px(THICKNESS)).flex_col().justify_center();
    if (edge_ == PaneEdge::Top) {
      handle.top(outside);
    } else {
      handle.bottom(outside);
    }
  }

  // The line drawn on the edge while the pointer is on the handle or drags it.
  const toolkit::Hsla lit = theme(cx.app()).colors.focus_ring;
  toolkit::Div& line = toolkit::div().id("line");
  if (horizontal) {
    line.w(px(2)).h_full();
  } else {
    line.h(px(2)).w_full();
  }
  if (state->drag) {
    line.bg(lit);
  } else {
    line.group_hover("resize-edge", [&](toolkit::StyleRefinement& s) { s.bg(lit); });
  }
  handle.child(line);

  const PaneEdge edge = edge_;
  const float size = size_;
  const ResizeHandler on_resize = on_resize_;
  handle.on_mouse_down(toolkit::MouseButton::Left,
                       [state, edge, size](const toolkit::MouseEvent& event,
                                           toolkit::Window& window, toolkit::App&) {
                         window.stop_propagation();
                         float along = is_horizontal(edge) ? event.position.x : event.position.y;
                         state->drag = EdgeDrag{along, size};
                         window.refresh();
                       });
  auto move = [state, edge, on_resize](const toolkit::MouseEvent& event, toolkit::Window& window,
                                       toolkit::App& app) {
    if (!state->drag) return;
    if (on_resize) on_resize(size_at(*state->drag, edge, event.position), window, app);
  };
  auto release = [state, move](const toolkit::MouseEvent& event, toolkit::Window& window,
                               toolkit::App& app) {
    if (!state->drag) return;
    move(event, window, app);
    state->drag.reset();
    window.refresh();
  };
  handle.on_mouse_move(move).on_mouse_up(toolkit::MouseButton::Left, release);
  if (state->drag) handle.child(drag_surface(cx.window(), move, release, cursor));
  return handle;
}

}  // namespace widgets
