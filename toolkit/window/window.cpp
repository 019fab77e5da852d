#include "toolkit/app/app.h"
#include "toolkit/element/frame.h"

namespace toolkit {

Window::Window(WindowId id, std::unique_ptr<PlatformWindow> platform_window)
    : id_(id), platform_(std::move(platform_window)), frame_(std::make_unique<Frame>()) {}

Window::~Window() = default;

void Window::refresh() {
  if (dirty_) return;
  dirty_ = true;
  platform_->request_frame();
}

void Window::draw(App& app) {
  ui_thread_.check();
  dirty_ = false;
  animation_frame_requested_ = false;
  rendered_entities_.clear();
  // The views declare the frame's key contexts, focus ids and listeners anew.
  dispatch_tree_.clear();
  frame_->draw(
      *this, app,
      [&]() -> AnyElement {
        if (!root_) return {};
        rendered_entities_.insert(root_->entity_id());
        return root_->render(*this, app);
      },
      size(), rem_size_, pointer_);
  ++frames_drawn_;
  platform_->present(frame_->display_list());
  hover_after_frame(app);
  settle_focus(app);
  report_text_input_area(app);
  for (auto& callback : std::exchange(next_frame_callbacks_, {})) callback(*this, app);
  if (animation_frame_requested_) refresh();
}

const DisplayList& Window::display_list() const {
  return frame_->display_list();
}

const ElementRecord* Window::find_element(const ElementId& id) const {
  return frame_->find(id);
}

std::span<const ElementRecord> Window::element_records() const {
  return frame_->records();
}

ElementStateStore& Window::element_states() {
  return frame_->states();
}

void Window::set_rem_size(float size) {
  if (size == rem_size_) return;
  rem_size_ = size;
  refresh();
}

void Window::remove_window() {
  removed_ = true;
}

std::vector<KeyContext> Window::context_path() const {
  return dispatch_tree_.context_path(dispatch_tree_.focus_path(focused_));
}

namespace {

// The listeners along a focus path in the order they run: the capture ones from the root
// down, then the bubble ones from the focused element up.
template <class Listener>
struct Route {
  std::vector<std::shared_ptr<Listener>> capture;
  std::vector<std::shared_ptr<Listener>> bubble;
};

// Gathers the entries of `path` (the node's list `entries`) that `accepts` takes. Gathered
// before any runs: a listener may rebuild the tree.
template <class Entry, class Accepts>
auto route(const DispatchTree& tree, const std::vector<DispatchTree::NodeId>& path,
           std::vector<Entry> DispatchTree::Node::*entries, Accepts accepts) {
  Route<typename decltype(Entry::listener)::element_type> route;
  for (auto id : path) {
    for (const Entry& entry : tree.node(id).*entries) {
      if (entry.phase == DispatchPhase::Capture && accepts(entry)) {
        route.capture.push_back(entry.listener);
      }
    }
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    for (const Entry& entry : tree.node(*it).*entries) {
      if (entry.phase == DispatchPhase::Bubble && accepts(entry)) {
        route.bubble.push_back(entry.listener);
      }
    }
  }
  return route;
}

}  // namespace

bool Window::dispatch_action(const BoxedAction& action, App& app) {
  ui_thread_.check();
  auto listeners =
      route(dispatch_tree_, dispatch_tree_.focus_path(focused_), &DispatchTree::Node::actions,
            [&](const DispatchTree::ActionEntry& entry) { return entry.type == action.type(); });
  // A capture listener lets the action go on unless it stops it; a bubble
  // listener handles it unless it propagates it.
  for (const auto& listener : listeners.capture) {
    propagate_ = true;
    (*listener)(action, *this, app);
    if (!propagate_) return true;
  }
  for (const auto& listener : listeners.bubble) {
    propagate_ = false;
    (*listener)(action, *this, app);
    if (!propagate_) return true;
  }
  return app.dispatch_app_action(action);
}

bool Window::dispatch_keystroke(const Keystroke& keystroke, App& app) {
  ui_thread_.check();
  auto path = dispatch_tree_.focus_path(focused_);
  auto listeners = route(dispatch_tree_, path, &DispatchTree::Node::keys,
                         [](const DispatchTree::KeyEntry&) { return true; });

  for (const auto& listener : listeners.capture) {
    propagate_ = true;
    (*listener)(keystroke, *this, app);
    if (!propagate_) return true;
  }

  // Actions are copied: a handler may change the keymap.
  std::vector<BoxedAction> actions;
  for (const auto* binding :
       app.keymap().bindings_for_input(keystroke, dispatch_tree_.context_path(path))) {
    actions.push_back(binding->action());
  }
  for (const auto& action : actions) {
    if (dispatch_action(action, app)) return true;
  }

  for (const auto& listener : listeners.bubble) {
    propagate_ = true;
    (*listener)(keystroke, *this, app);
    if (!propagate_) return true;
  }
  // Last, so that an element that types a tab (a code editor) keeps it.
  const Modifiers& held = keystroke.modifiers;
  if (keystroke.key == "tab" && !held.control && !held.alt && !held.platform && !held.function) {
    return held.shift ? focus_previous() : focus_next();
  }
  return false;
}

std::vector<const KeyBinding*> Window::bindings_for_action(const BoxedAction& action,
                                                           const App& app) const {
  return app.keymap().bindings_for_action(action, context_path());
}

const KeyBinding* Window::binding_for_action(const BoxedAction& action, const App& app) const {
  return app.keymap().binding_for_action(action, context_path());
}

}  // namespace toolkit
