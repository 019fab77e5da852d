#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "toolkit/input/action.h"
#include "toolkit/input/focus_handle.h"
#include "toolkit/input/key_context.h"
#include "toolkit/input/keystroke.h"
#include "toolkit/input/text_input_handler.h"

namespace toolkit {

class App;
class Window;

// Listeners run first from the root down to the focused element (capture), then
// back up (bubble).
enum class DispatchPhase { Capture, Bubble };

// The window's element nodes as far as keyboard dispatch cares: key contexts, focus
// ids and action and key listeners. The frame pipeline rebuilds it on every frame
// (push_node / pop_node while walking the element tree).
class DispatchTree {
 public:
  using NodeId = std::size_t;
  using ActionListener = std::function<void(const BoxedAction&, Window&, App&)>;
  using KeyListener = std::function<void(const Keystroke&, Window&, App&)>;

  struct ActionEntry {
    std::type_index type;
    DispatchPhase phase;
    std::shared_ptr<ActionListener> listener;
  };
  struct KeyEntry {
    DispatchPhase phase;
    std::shared_ptr<KeyListener> listener;
  };
  struct Node {
    std::optional<NodeId> parent;
    KeyContext context;
    std::optional<FocusId> focus_id;
    std::vector<ActionEntry> actions;
    std::vector<KeyEntry> keys;
    // Built inside a hidden or disabled element: Tab passes it by.
    bool inert = false;
    // Keeps Tab inside it (a dialog).
    bool modal = false;
    // Opened late under a reopened node: its place among its siblings.
    std::optional<std::size_t> position;
  };

  void clear();
  // Opens a node as a child of the open node (a root when none is open).
  NodeId push_node();
  void pop_node();
  // Opens an existing node again (closed by pop_node): elements built late in the
  // frame, such as a virtual list's rows, go under the element that builds them, in
  // tree order where `position` (what position() said then) was.
  void reopen_node(NodeId id, std::optional<std::size_t> position = std::nullopt) {
    stack_.push_back(id);
    positions_.push_back(position);
  }
  // Where a node opened now falls in tree order among its siblings.
  std::size_t position() const { return nodes_.size(); }
  std::optional<NodeId> open_node_id() const {
    if (stack_.empty()) return std::nullopt;
    return stack_.back();
  }

  // On the open node:
  void set_key_context(KeyContext context);
  void set_focus_id(FocusId id);
  void set_modal();
  // Nodes opened between these calls are inert; calls nest.
  void enter_inert() { ++inert_depth_; }
  void leave_inert() {
    if (inert_depth_ > 0) --inert_depth_;
  }
  void on_action(std::type_index type, DispatchPhase phase, ActionListener listener);
  void on_key_down(DispatchPhase phase, KeyListener listener);
  // `f(const A&, Window&, App&)` handles A in the bubble phase; it may call
  // Window::propagate to let the action go on.
  template <Action A, class F>
  void on_action(F f) {
    on_action(typeid(A), DispatchPhase::Bubble,
              [f = std::move(f)](const BoxedAction& action, Window& window, App& app) {
                f(*action.as<A>(), window, app);
              });
  }

  // The nodes from the root to the focused node; the first root alone when nothing
  // (or nothing in the tree) has the focus.
  std::vector<NodeId> focus_path(std::optional<FocusId> focused) const;
  // The non-empty key contexts along a path, outermost first.
  std::vector<KeyContext> context_path(const std::vector<NodeId>& path) const;
  std::optional<NodeId> find_focus(FocusId id) const;
  // Where Tab (or, `backwards`, Shift-Tab) takes the focus from `focused`: the next
  // focusable node in tree order that is not inert, wrapping around, among the nodes
  // inside the last modal node when there is one (the dialog opened last); from outside
  // them, the first (or last). None when there is no such node.
  std::optional<FocusId> next_tab_stop(std::optional<FocusId> focused, bool backwards) const;

  // The text input handler of the element with focus id `id`, for this frame.
  void set_input_handler(FocusId id, std::shared_ptr<TextInputHandler> handler);
  std::shared_ptr<TextInputHandler> input_handler(FocusId id) const;

  const Node& node(NodeId id) const { return nodes_[id]; }
  std::size_t size() const { return nodes_.size(); }

 private:
  Node& open_node();

  std::vector<Node> nodes_;
  std::vector<NodeId> stack_;
  // The position each open node gives the nodes opened under it (reopened ones only).
  std::vector<std::optional<std::size_t>> positions_;
  int inert_depth_ = 0;
  std::vector<std::pair<FocusId, std::shared_ptr<TextInputHandler>>> input_handlers_;
};

}  // namespace toolkit
