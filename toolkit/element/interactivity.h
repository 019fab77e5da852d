#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "toolkit/element/scroll_handle.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"
#include "toolkit/input/dispatch_tree.h"
#include "toolkit/window/platform.h"

namespace toolkit {

// An area of the window that takes the pointer, in paint order. A blocking one (an
// overlay) hides everything painted before it from the pointer.
struct Hitbox {
  std::string_view path;  // the element's id path; empty without an id
  Bounds bounds;          // already cut by the clips around it
  bool blocks = false;
  std::optional<CursorStyle> cursor;
  // A scroll container: the wheel moves it, a line of the wheel by its text's line height.
  std::shared_ptr<ScrollState> scroll;
  float scroll_line_height = 0;
  // An element that can hold the focus: a left press on it focuses it.
  std::optional<FocusHandle> focus;

  bool contains(Point p) const {
    return p.x >= bounds.origin.x && p.y >= bounds.origin.y &&
           p.x < bounds.origin.x + bounds.size.width && p.y < bounds.origin.y + bounds.size.height;
  }
};

enum class MouseEventKind : std::uint8_t { Down, Up, Move };

using MouseHandler = std::function<void(const MouseEvent&, Window&, App&)>;

// A listener of an element: it hears events only while the pointer is over that element.
struct MouseListener {
  std::size_t hitbox = 0;
  MouseEventKind kind = MouseEventKind::Down;
  DispatchPhase phase = DispatchPhase::Bubble;
  std::optional<MouseButton> button;  // none: any button
  MouseHandler handler;
};

// A press and release of the left button on the same element.
struct ClickEvent {
  MouseEvent down;
  MouseEvent up;
  int click_count() const { return up.click_count; }
};
using ClickHandler = std::function<void(const ClickEvent&, Window&, App&)>;

using TooltipBuilder = std::function<AnyElement(Window&, App&)>;

// A value being dragged: its type, and the preview drawn under the pointer.
struct DragPayload {
  std::shared_ptr<const void> value;
  std::type_index type = typeid(void);
  TooltipBuilder preview;
};

struct DragSource {
  std::size_t hitbox = 0;
  DragPayload payload;
};

// Files dragged in from another program, as on_drop<ExternalPaths> receives them.
struct ExternalPaths {
  std::vector<std::string> paths;
};

using DropHandler = std::function<void(const void*, Window&, App&)>;
struct DropTarget {
  std::size_t hitbox = 0;
  std::type_index type = typeid(void);
  DropHandler handler;
};

using ScrollWheelHandler = std::function<void(const ScrollEvent&, Window&, App&)>;
// Hears the wheel over an element before the scroll containers under the pointer move;
// Window::stop_propagation keeps them still.
struct ScrollWheelListener {
  std::size_t hitbox = 0;
  ScrollWheelHandler handler;
};

struct ClickListener {
  std::string_view path;
  ClickHandler handler;
};

// What the frame's elements registered for the pointer.
struct FrameInteraction {
  std::vector<Hitbox> hitboxes;
  std::vector<MouseListener> mouse_listeners;
  std::vector<ClickListener> click_listeners;
  std::vector<DragSource> drag_sources;
  std::vector<DropTarget> drop_targets;
  std::vector<ScrollWheelListener> wheel_listeners;
  // Id paths of elements with a tooltip.
  std::unordered_set<std::string_view> tooltip_paths;
  // Id paths of elements whose look follows the pointer (hover, active, group styles).
  std::unordered_set<std::string_view> pointer_styled;

  void clear() {
    hitboxes.clear();
    mouse_listeners.clear();
    click_listeners.clear();
    tooltip_paths.clear();
    drag_sources.clear();
    drop_targets.clear();
    wheel_listeners.clear();
    pointer_styled.clear();
  }
};

// Element id paths, searched by view without copying the view into a string.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const noexcept {
    return std::hash<std::string_view>{}(path);
  }
};
using PathSet = std::unordered_set<std::string, PathHash, std::equal_to<>>;

// What the pointer does in a window, as the elements of the next frame see it.
struct PointerState {
  std::optional<Point> position;
  // Id paths of the elements under the pointer (down to the first blocking one).
  PathSet hovered;
  // The element the left button went down on, while it is held.
  std::optional<std::string> pressed;
  std::optional<MouseEvent> pressed_event;
  // The element whose tooltip shows, and where the pointer was when it appeared.
  std::optional<std::string> tooltip;
  Point tooltip_position;
  // A press on a drag source that has not moved far enough yet to start a drag.
  std::optional<DragPayload> drag_armed;
  // The value being dragged.
  std::optional<DragPayload> drag;
};

// The hitboxes under `position`, topmost first, down to and with the first blocking one.
std::vector<std::size_t> hit_test(const std::vector<Hitbox>& hitboxes, Point position);
// The id paths of the hit elements that have one.
PathSet hit_paths(const std::vector<Hitbox>& hitboxes, const std::vector<std::size_t>& hits);

}  // namespace toolkit
