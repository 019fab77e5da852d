#include <algorithm>

#include "toolkit/app/app.h"

namespace toolkit {

namespace {
bool has(const std::vector<FocusId>& ids, FocusId id) {
  return std::ranges::find(ids, id) != ids.end();
}
}  // namespace

void Window::focus(const FocusHandle& handle) {
  if (focused_ == handle.id()) return;
  focused_ = handle.id();
  refresh();
}

void Window::blur() {
  if (!focused_) return;
  focused_.reset();
  refresh();
}

bool Window::focus_next() {
  auto next = dispatch_tree_.next_tab_stop(focused_, false);
  if (next) focus(FocusHandle(*next));
  return next.has_value();
}

bool Window::focus_previous() {
  auto previous = dispatch_tree_.next_tab_stop(focused_, true);
  if (previous) focus(FocusHandle(*previous));
  return previous.has_value();
}

std::optional<FocusHandle> Window::focused() const {
  if (!focused_) return std::nullopt;
  return FocusHandle(*focused_);
}

bool Window::contains_focused(const FocusHandle& handle) const {
  // Walks up from the focused element as the last frame nested the focusable elements
  // (views ask while the next frame's tree is being built).
  std::optional<FocusId> at = focused_;
  while (at) {
    if (*at == handle.id()) return true;
    auto parent = focus_parents_.find(*at);
    if (parent == focus_parents_.end()) return false;
    at = parent->second;
  }
  return false;
}

Subscription Window::on_focus_event(const FocusHandle& handle, FocusEvent event, FocusListener f) {
  return focus_listeners_.insert({handle.id(), event}, std::move(f));
}

void Window::settle_focus(App& app) {
  // This frame's looks that follow the focus were chosen with the last frame's nesting;
  // when it did not hold the focused element, the frame is drawn again.
  bool nesting_known = !focused_ || focus_parents_.contains(*focused_);
  focus_parents_.clear();
  for (DispatchTree::NodeId node = 0; node < dispatch_tree_.size(); ++node) {
    if (auto id = dispatch_tree_.node(node).focus_id) {
      std::optional<FocusId> parent;
      for (auto up = dispatch_tree_.node(node).parent; up && !parent;
           up = dispatch_tree_.node(*up).parent) {
        parent = dispatch_tree_.node(*up).focus_id;
      }
      focus_parents_.emplace(*id, parent);
    }
  }
  // An element that stopped rendering cannot keep the focus: it goes to the root.
  if (focused_ && !focus_parents_.contains(*focused_)) {
    focused_.reset();
    nesting_known = false;
  }
  if (!nesting_known) refresh();

  // The focusable elements from the outermost to the focused one.
  std::vector<FocusId> path;
  for (std::optional<FocusId> at = focused_; at; at = focus_parents_.at(*at)) path.push_back(*at);
  std::ranges::reverse(path);
  std::shared_ptr<TextInputHandler> previous_input = std::exchange(active_input_, input_handler());
  if (path == focus_path_ids_) return;
  std::vector<FocusId> old_path = std::exchange(focus_path_ids_, path);
  std::optional<FocusId> old_focused;
  std::optional<FocusId> new_focused;
  if (!old_path.empty()) old_focused = old_path.back();
  if (!path.empty()) new_focused = path.back();

  // A composition the focus left behind keeps what was typed so far.
  if (old_focused != new_focused && previous_input && previous_input->marked_range(*this, app)) {
    previous_input->unmark_text(*this, app);
  }
  auto fire = [&](FocusId id, FocusEvent event) {
    focus_listeners_.retain({id, event}, [&](FocusListener& f) {
      f(*this, app);
      return true;
    });
  };
  if (old_focused && old_focused != new_focused) fire(*old_focused, FocusEvent::Blur);
  // Left from the inside out, entered from the outside in.
  for (auto it = old_path.rbegin(); it != old_path.rend(); ++it) {
    if (!has(path, *it)) fire(*it, FocusEvent::BlurWithin);
  }
  for (FocusId id : path) {
    if (!has(old_path, id)) fire(id, FocusEvent::FocusWithin);
  }
  if (new_focused && new_focused != old_focused) fire(*new_focused, FocusEvent::Focus);
}

}  // namespace toolkit
