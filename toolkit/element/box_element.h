#pragma once

#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "toolkit/element/accessibility.h"
#include "toolkit/element/element.h"
#include "toolkit/element/styled.h"

namespace toolkit {

using LayoutHook = std::function<void(Bounds, Window&, App&)>;

// The pointer side of an element: looks that follow the pointer, and listeners.
struct Interactivity {
  std::optional<StyleRefinement> hover;
  std::optional<StyleRefinement> active;
  std::vector<std::pair<std::string, StyleRefinement>> group_hover;
  std::optional<std::string> group;
  bool blocks = false;
  std::vector<MouseListener> listeners;
  ClickHandler click;
  std::shared_ptr<ScrollState> scroll;
  TooltipBuilder tooltip;
  std::optional<DragPayload> drag;
  std::vector<std::pair<std::type_index, DropHandler>> drops;
  std::vector<std::pair<std::type_index, StyleRefinement>> drag_over;
  std::vector<ScrollWheelHandler> wheel;
  std::optional<FocusHandle> focus;
  std::optional<StyleRefinement> focused;
  std::optional<StyleRefinement> in_focus;
};

// What an element declares for the keyboard: a key context, a focus id, action and
// key listeners; each is put on the window's dispatch tree node of the element.
using DispatchDeclaration = std::function<void(DispatchTree&)>;

// What every styled element shares: its style, optional id, layout box and bounds, and
// the painting of its box (shadows, background, borders, opacity, clipping).
class BoxElement : public Element {
 public:
  const Style& style() const { return style_; }
  Bounds bounds() const { return bounds_; }
  const std::optional<ElementId>& element_id() const { return id_; }

 protected:
  // Open the element's id and text style for its children; then close them.
  void begin_layout(FrameContext& cx);
  void end_layout(FrameContext& cx);
  // Places the element and runs its after-layout hook; then closes its record.
  void begin_prepaint(FrameContext& cx, Point parent_origin);
  void end_prepaint(FrameContext& cx);
  // Paints the box; false when the element paints nothing (hidden or invisible).
  // Pushes an opacity layer and, with `clip_content` and overflow hidden, a clip.
  bool begin_paint(FrameContext& cx);
  void end_paint(FrameContext& cx);
  bool is_displayed() const { return style_.layout.display != Display::None; }
  Interactivity& interactivity();
  Accessibility& accessibility();

  Style style_;
  std::optional<ElementId> id_;
  std::string_view path_;
  LayoutHook on_layout_;
  LayoutNodeId node_ = 0;
  Bounds bounds_;
  const ResolvedTextStyle* text_style_ = nullptr;
  Interactivity* interactivity_ = nullptr;
  Accessibility* accessibility_ = nullptr;
  std::pmr::vector<DispatchDeclaration>* dispatch_ = nullptr;
  void declare(DispatchDeclaration declaration);

 private:
  void apply_pointer_styles(FrameContext& cx);
  void register_hitbox(FrameContext& cx);
  bool pushed_opacity_ = false;
  bool pushed_clip_ = false;
  bool pushed_group_ = false;
  bool pushed_prepaint_clip_ = false;
  bool pushed_inert_ = false;
};

// The builder calls of a styled element.
template <class Derived>
class StyledElement : public BoxElement, public Styled<Derived> {
 public:
  template <class F>
  Derived& edit_style(F&& f) {
    f(style_);
    return static_cast<Derived&>(*this);
  }
  // Names the element: its bounds and state are found under this id.
  Derived& id(ElementId id) {
    id_ = std::move(id);
    return static_cast<Derived&>(*this);
  }
  // `hook(bounds, window, app)` runs once the element's place in the window is known.
  Derived& on_layout(LayoutHook hook) {
    on_layout_ = std::move(hook);
    return static_cast<Derived&>(*this);
  }

  // Looks while the pointer is over the element, while the left button is held on it,
  // and while the pointer is over the ancestor naming hover group `group`; `f` fills a
  // StyleRefinement. The element needs an id (a group names one after itself).
  template <class F>
  Derived& hover(F&& f) {
    f(interactivity().hover.emplace());
    return self();
  }
  template <class F>
  Derived& active(F&& f) {
    f(interactivity().active.emplace());
    return self();
  }
  template <class F>
  Derived& group_hover(std::string_view group, F&& f) {
    f(interactivity().group_hover.emplace_back(std::string(group), StyleRefinement()).second);
    return self();
  }
  Derived& group(std::string_view name) {
    interactivity().group = std::string(name);
    if (!id_) id_ = ElementId(name);
    return self();
  }
  // Takes the pointer: nothing painted before it (beneath it) is hovered or clicked.
  Derived& block_mouse() {
    interactivity().blocks = true;
    return self();
  }
  Derived& cursor(CursorStyle cursor) {
    interactivity();
    style_.cursor = cursor;
    return self();
  }
  Derived& cursor_pointer() { return cursor(CursorStyle::PointingHand); }

  // Mouse listeners hear events over the element: capture ones from the window down to
  // the topmost element, then bubble ones back up. Window::stop_propagation ends it.
  Derived& on_mouse_down(MouseButton button, MouseHandler handler) {
    return listen(MouseEventKind::Down, DispatchPhase::Bubble, button, std::move(handler));
  }
  Derived& capture_mouse_down(MouseButton button, MouseHandler handler) {
    return listen(MouseEventKind::Down, DispatchPhase::Capture, button, std::move(handler));
  }
  Derived& on_mouse_up(MouseButton button, MouseHandler handler) {
    return listen(MouseEventKind::Up, DispatchPhase::Bubble, button, std::move(handler));
  }
  Derived& on_mouse_move(MouseHandler handler) {
    return listen(MouseEventKind::Move, DispatchPhase::Bubble, std::nullopt, std::move(handler));
  }
  // The wheel or touchpad over the element (lines or pixels, with the modifiers held):
  // heard from the topmost element outwards, before scroll containers move.
  Derived& on_scroll_wheel(ScrollWheelHandler handler) {
    interactivity().wheel.push_back(std::move(handler));
    return self();
  }
  // Keyboard: the key context bindings match against, the focus id that makes the
  // element the end of the focus path, and listeners of actions and keys on that path.
  Derived& key_context(std::string_view context) {
    declare([context = KeyContext(context)](DispatchTree& tree) { tree.set_key_context(context); });
    return self();
  }
  // A left press on the element focuses it.
  Derived& track_focus(const FocusHandle& handle) {
    interactivity().focus = handle;
    declare([id = handle.id()](DispatchTree& tree) { tree.set_focus_id(id); });
    return self();
  }
  // Keeps Tab and Shift-Tab inside the element while it is the window's last modal
  // element (a dialog): the focus cycles through the focusable elements in it.
  Derived& modal() {
    declare([](DispatchTree& tree) { tree.set_modal(); });
    return self();
  }
  // Shown but out of use: neither it nor anything inside it takes the focus from Tab or
  // a press.
  Derived& disabled(bool disabled = true) {
    accessibility().disabled = disabled;
    return self();
  }

  // What the element is to assistive technology (and to tests): its role, the text read
  // out for it, and whether it is selected (a menu's trigger while its menu is open).
  Derived& role(Role role) {
    accessibility().role = role;
    return self();
  }
  Derived& accessible_label(std::string_view label) {
    accessibility().label = std::string(label);
    return self();
  }
  Derived& selected(bool selected = true) {
    accessibility().selected = selected;
    return self();
  }

  // Looks while the element (which tracks a focus handle) has the focus, and while it
  // or an element inside it has it.
  template <class F>
  Derived& focus(F&& f) {
    f(interactivity().focused.emplace());
    return self();
  }
  template <class F>
  Derived& in_focus(F&& f) {
    f(interactivity().in_focus.emplace());
    return self();
  }
  template <Action A, class F>
  Derived& on_action(F f) {
    declare([f = std::move(f)](DispatchTree& tree) { tree.on_action<A>(f); });
    return self();
  }
  Derived& on_key_down(DispatchTree::KeyListener listener,
                       DispatchPhase phase = DispatchPhase::Bubble) {
    declare([listener = std::move(listener), phase](DispatchTree& tree) {
      tree.on_key_down(phase, listener);
    });
    return self();
  }

  // Shown under the pointer once it rested on the element (which needs an id) for
  // Window::TOOLTIP_DELAY; gone when the pointer leaves it.
  Derived& tooltip(TooltipBuilder build) {
    interactivity().tooltip = std::move(build);
    return self();
  }

  // Drag and drop of typed values: pressing on the element and moving the pointer drags
  // `value`, drawn as `preview(value, window, app)` under the pointer; an element with
  // on_drop<T> takes a T released over it, and looks as `drag_over<T>` says while one is
  // dragged over it. Elements need ids for drag-over looks.
  template <class T, class Preview>
  Derived& on_drag(T value, Preview preview) {
    auto shared = std::make_shared<const T>(std::move(value));
    interactivity().drag = DragPayload{
        shared, typeid(T), [shared, preview = std::move(preview)](Window& window, App& app) {
          return AnyElement(preview(*shared, window, app));
        }};
    return self();
  }
  template <class T, class F>
  Derived& on_drop(F f) {
    interactivity().drops.emplace_back(
        typeid(T), [f = std::move(f)](const void* value, Window& window, App& app) {
          f(*static_cast<const T*>(value), window, app);
        });
    return self();
  }
  template <class T, class F>
  Derived& drag_over(F&& f) {
    f(interactivity().drag_over.emplace_back(typeid(T), StyleRefinement()).second);
    return self();
  }

  // A left press and release on the element (it needs an id); click_count() tells a
  // double click.
  Derived& on_click(ClickHandler handler) {
    interactivity().click = std::move(handler);
    return self();
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  Derived& listen(MouseEventKind kind, DispatchPhase phase, std::optional<MouseButton> button,
                  MouseHandler handler) {
    interactivity().listeners.push_back({0, kind, phase, button, std::move(handler)});
    return self();
  }
};

}  // namespace toolkit
