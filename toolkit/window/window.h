#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/async/thread_check.h"
#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"
#include "toolkit/element/element.h"
#include "toolkit/element/element_state.h"
#include "toolkit/error.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"
#include "toolkit/input/dispatch_tree.h"
#include "toolkit/input/focus_handle.h"
#include "toolkit/input/keymap.h"
#include "toolkit/input/text_input_handler.h"
#include "toolkit/window/platform.h"
#include "toolkit/window/window_options.h"

namespace toolkit {

// A view is an entity that renders: `render(Window&, Context<V>&)` returns the root of
// its element tree for the frame (a view that returns nothing draws nothing).
template <class V>
concept View = requires(V& view, Window& window, Context<V>& cx) {
  view.render(window, cx);
};

// A view of any type: the entity and its render hook.
class AnyView {
 public:
  template <View V>
  AnyView(const Entity<V>& entity)  // NOLINT: implicit
      : entity_(entity), render_(&render_as<V>) {}

  const AnyEntity& entity() const { return entity_; }
  EntityId entity_id() const { return entity_.id(); }
  AnyElement render(Window& window, App& app) const { return render_(entity_, window, app); }

 private:
  template <class V>
  static AnyElement render_as(const AnyEntity& entity, Window& window, App& app);

  AnyEntity entity_;
  AnyElement (*render_)(const AnyEntity&, Window&, App&);
};

// A handle on a window by id. Updating a window that has closed fails with
// "window not found".
class AnyWindowHandle {
 public:
  explicit AnyWindowHandle(WindowId id) : id_(id) {}
  WindowId id() const { return id_; }

  // Runs `f(Window&, App&)`.
  template <class F>
  auto update(App& cx, F&& f) const -> detail::Expected<std::invoke_result_t<F&, Window&, App&>>;

  friend bool operator==(const AnyWindowHandle&, const AnyWindowHandle&) = default;

 private:
  WindowId id_;
};

template <class V>
class WindowHandle : public AnyWindowHandle {
 public:
  explicit WindowHandle(WindowId id) : AnyWindowHandle(id) {}

  // Runs `f(V&, Window&, Context<V>&)` on the root view.
  template <class F>
  auto update(App& cx, F&& f) const
      -> detail::Expected<std::invoke_result_t<F&, V&, Window&, Context<V>&>>;
  std::expected<Entity<V>, AppError> root(App& cx) const;
};

// An open window: its state as the platform reports it, its root view and its
// keyboard focus. Reached through a window handle.
class Window {
 public:
  Window(WindowId id, std::unique_ptr<PlatformWindow> platform_window);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  AnyWindowHandle handle() const { return AnyWindowHandle(id_); }
  WindowId id() const { return id_; }
  Bounds bounds() const { return bounds_; }
  Size size() const { return bounds_.size; }
  bool is_active() const { return active_; }
  WindowAppearance appearance() const { return appearance_; }
  const AnyView& root_view() const { return *root_; }

  // Asks for a new frame.
  void refresh();
  bool is_dirty() const { return dirty_; }
  // Draws a frame: renders the root view (recording which entities the frame depends
  // on), lays the elements out, prepaints and paints them into the display list.
  void draw(App& app);
  std::size_t frames_drawn() const { return frames_drawn_; }
  // Draws another frame after this one even if nothing notifies (an animation).
  void request_animation_frame() { animation_frame_requested_ = true; }
  // Runs `f(Window&, App&)` once, after the next frame is drawn.
  void on_next_frame(std::function<void(Window&, App&)> f) {
    next_frame_callbacks_.push_back(std::move(f));
  }
  // What the last frame painted, for the renderer.
  const DisplayList& display_list() const;
  // The element with this id in the last frame (the first in paint order), or null.
  const ElementRecord* find_element(const ElementId& id) const;
  std::span<const ElementRecord> element_records() const;
  // State kept under `id` while a view asks for it in every frame: `init()` makes it
  // when it is new; it is freed after a frame that did not ask for it.
  template <class T, class Init>
  T& use_state(const ElementId& id, Init&& init);
  ElementStateStore& element_states();
  // Pointer input: hit tests the last frame's elements in paint order, runs their
  // listeners (capture from the window down, then bubble back up), tracks what is
  // hovered and pressed, and fires clicks. Asks for a frame when a look changes.
  void dispatch_mouse(MouseEventKind kind, const MouseEvent& event, App& app);
  const PointerState& pointer() const { return pointer_; }
  // The pointer left the window: nothing is hovered, and no tooltip shows, until it
  // comes back.
  void dispatch_mouse_exit(App& app);
  // The wheel goes to the wheel listeners under the pointer (topmost first), then,
  // unless one stopped it, scrolls the topmost scroll container under the pointer that
  // can still move that way (then the ones around it): pixels as they are, a line by
  // the container's line height. Returns whether a listener stopped it or one moved.
  bool dispatch_scroll(const ScrollEvent& event, App& app);
  // The id path of the topmost element under `position` that handles the pointer (a
  // mouse or click listener, a drag, the focus), as the last frame registered them;
  // nothing when no such element is there. A title bar asks it to leave its buttons
  // out of the window's drag area.
  std::optional<std::string> pointer_target(Point position) const;
  // Files from another program dropped at `position`: the topmost element under it
  // with on_drop<ExternalPaths> takes them. Returns whether one did.
  bool dispatch_file_drop(std::vector<std::string> paths, Point position, App& app);
  // Files from another program dragged over the window: while they hover, they are the
  // dragged value (ExternalPaths), so drag_over<ExternalPaths> styles apply under them.
  void dispatch_file_drag(std::vector<std::string> paths, Point position);
  // The files were dropped or, with `left_window`, left the window (which then has
  // nothing under the pointer): the drag-over styles go.
  void end_file_drag(bool left_window = false);
  // How long the pointer rests on an element before its tooltip shows.
  static constexpr Duration TOOLTIP_DELAY = std::chrono::milliseconds(500);

  // Pixels of one rem: the root font size.
  float rem_size() const { return rem_size_; }
  void set_rem_size(float size);
  // Whether a notification of the entity asks this window for a new frame.
  bool depends_on(EntityId id) const { return rendered_entities_.contains(id); }
  // Records a view the frame being drawn renders inside the root view.
  void record_rendered_view(EntityId id) { rendered_entities_.insert(id); }

  // Closes the window once the current update is done.
  void remove_window();
  bool is_removed() const { return removed_; }
  void activate() { platform_->activate(); }
  void minimize() { platform_->minimize(); }
  void zoom() { platform_->zoom(); }
  bool is_maximized() const { return platform_->is_maximized(); }
  void set_title(std::string_view title) { platform_->set_title(title); }

  // Keyboard focus and dispatch.
  DispatchTree& dispatch_tree() { return dispatch_tree_; }
  const DispatchTree& dispatch_tree() const { return dispatch_tree_; }
  // A new handle for an element that can hold the focus.
  static FocusHandle focus_handle() { return FocusHandle::allocate(); }
  // Gives the element tracking `handle` the focus (from the next frame on, if it has not
  // rendered yet). The focus goes back to the root when that element stops rendering.
  void focus(const FocusHandle& handle);
  // Takes the focus off whatever has it; keys then go to the root.
  void blur();
  // Moves the focus as Tab (and Shift-Tab) do when nothing on the focus path takes
  // them: see DispatchTree::next_tab_stop. False when nothing can take it.
  bool focus_next();
  bool focus_previous();
  std::optional<FocusHandle> focused() const;
  bool is_focused(const FocusHandle& handle) const { return focused_ == handle.id(); }
  // Whether the element of `handle` or one inside it has the focus.
  bool contains_focused(const FocusHandle& handle) const;
  // `f(Window&, App&)` runs after a frame in which the element of `handle` became (on_focus)
  // or stopped being (on_blur) the focused element, or in which the focus came into
  // (on_focus_in) or left (on_focus_out) it or the elements inside it.
  Subscription on_focus_event(const FocusHandle& handle, FocusEvent event, FocusListener f);
  Subscription on_focus(const FocusHandle& handle, FocusListener f) {
    return on_focus_event(handle, FocusEvent::Focus, std::move(f));
  }
  Subscription on_blur(const FocusHandle& handle, FocusListener f) {
    return on_focus_event(handle, FocusEvent::Blur, std::move(f));
  }
  Subscription on_focus_in(const FocusHandle& handle, FocusListener f) {
    return on_focus_event(handle, FocusEvent::FocusWithin, std::move(f));
  }
  Subscription on_focus_out(const FocusHandle& handle, FocusListener f) {
    return on_focus_event(handle, FocusEvent::BlurWithin, std::move(f));
  }

  // Text input. An element whose focus handle has the focus registers its handler in
  // each frame it renders; typed text and input-method compositions go to the focused
  // element's handler.
  void handle_input(const FocusHandle& handle, std::shared_ptr<TextInputHandler> handler);
  std::shared_ptr<TextInputHandler> input_handler() const;
  // Text typed (a keystroke nothing handled) or committed by the input method; returns
  // whether a handler took it.
  bool dispatch_text_input(std::string_view text, App& app);
  // The input method's composition so far; an empty `marked` ends it.
  bool dispatch_composition(std::string_view marked, std::size_t cursor, App& app);
  // The key contexts from the root to the focused element.
  std::vector<KeyContext> context_path() const;

  // Dispatches a key press: capture key listeners, then the bindings the keymap
  // matches (highest precedence first, until one's action is handled), then bubble
  // key listeners; a Tab nothing handled then moves the focus. Returns false when
  // nothing handled it (it is then text input).
  bool dispatch_keystroke(const Keystroke& keystroke, App& app);
  // Dispatches an action along the focus path (capture, then bubble), then to the
  // app-wide handlers. Returns whether a listener handled it.
  bool dispatch_action(const BoxedAction& action, App& app);
  // Inside an action listener: let the action go on to the next listener.
  void propagate() { propagate_ = true; }
  // Inside a key listener: stop here.
  void stop_propagation() { propagate_ = false; }

  // The bindings of an action that reach it from the focused element.
  std::vector<const KeyBinding*> bindings_for_action(const BoxedAction& action,
                                                     const App& app) const;
  const KeyBinding* binding_for_action(const BoxedAction& action, const App& app) const;

  // Starts `f(AsyncWindowContext) -> awaitable<R>` on the UI thread.
  template <class F>
  auto spawn(App& app, F f);

  PlatformWindow& platform_window() { return *platform_; }

 private:
  friend class App;

  WindowId id_;
  // The app opens windows on the UI thread; their entry points check they stay there.
  [[no_unique_address]] kestrov_kernel::BoundThread ui_thread_;
  std::unique_ptr<PlatformWindow> platform_;
  std::optional<AnyView> root_;
  Bounds bounds_;
  bool active_ = false;
  WindowAppearance appearance_ = WindowAppearance::Light;
  bool dirty_ = true;
  bool removed_ = false;
  bool leased_ = false;
  std::size_t frames_drawn_ = 0;
  float rem_size_ = 16;
  std::unique_ptr<Frame> frame_;
  PointerState pointer_;
  bool animation_frame_requested_ = false;
  std::vector<std::function<void(Window&, App&)>> next_frame_callbacks_;
  std::vector<std::string> pending_clicks_;
  // Starts, moves and drops a drag; true when the event belonged to a drag.
  bool follow_drag(MouseEventKind kind, const MouseEvent& event,
                   const std::vector<std::size_t>& hits, App& app);
  void follow_tooltip(const std::optional<std::string>& under_pointer, App& app);
  // Takes what is under the pointer as hovered; whether a look that follows it changed.
  bool set_hovered(PathSet hovered);
  void hover_after_frame(App& app);
  // The topmost of `hits` with a tooltip.
  std::optional<std::string> tooltip_under(const std::vector<Hitbox>& hitboxes,
                                           const std::vector<std::size_t>& hits) const;
  std::optional<std::string> tooltip_pending_;
  // Held by pointer: the task type stays out of every header that includes this one.
  std::unique_ptr<Task<void>> tooltip_timer_;
  std::set<EntityId> rendered_entities_;
  DispatchTree dispatch_tree_;
  std::optional<FocusId> focused_;
  bool propagate_ = true;
  // After a frame: drops a focus whose element is gone, tells focus listeners what
  // changed and the platform where the caret of the focused text input is.
  void settle_focus(App& app);
  void report_text_input_area(App& app);
  std::vector<FocusId> focus_path_ids_;
  // Each focusable element's nearest focusable ancestor in the last frame.
  std::unordered_map<FocusId, std::optional<FocusId>> focus_parents_;
  SubscriberSet<std::pair<FocusId, FocusEvent>, FocusListener> focus_listeners_;
  std::shared_ptr<TextInputHandler> active_input_;
  std::optional<Bounds> text_input_area_;
};

template <class T, class Init>
T& Window::use_state(const ElementId& id, Init&& init) {
  std::string key = "state:";
  id.append_to(key);
  return element_states().get<T>(key, std::forward<Init>(init));
}

}  // namespace toolkit
