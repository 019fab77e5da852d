#include "toolkit/input/dispatch_tree.h"

#include <algorithm>
#include <tuple>

namespace toolkit {

void DispatchTree::clear() {
  nodes_.clear();
  stack_.clear();
  positions_.clear();
  inert_depth_ = 0;
  input_handlers_.clear();
}

DispatchTree::NodeId DispatchTree::push_node() {
  Node node;
  if (!stack_.empty()) {
    node.parent = stack_.back();
    node.position = positions_.back();
  }
  node.inert = inert_depth_ > 0 || (node.parent && nodes_[*node.parent].inert);
  nodes_.push_back(std::move(node));
  stack_.push_back(nodes_.size() - 1);
  positions_.push_back(std::nullopt);
  return nodes_.size() - 1;
}

void DispatchTree::pop_node() {
  if (stack_.empty()) return;
  stack_.pop_back();
  positions_.pop_back();
}

DispatchTree::Node& DispatchTree::open_node() {
  if (stack_.empty()) push_node();
  return nodes_[stack_.back()];
}

void DispatchTree::set_key_context(KeyContext context) {
  open_node().context = std::move(context);
}

void DispatchTree::set_focus_id(FocusId id) {
  open_node().focus_id = id;
}

void DispatchTree::set_modal() {
  open_node().modal = true;
}

void DispatchTree::on_action(std::type_index type, DispatchPhase phase, ActionListener listener) {
  open_node().actions.push_back(
      {type, phase, std::make_shared<ActionListener>(std::move(listener))});
}

void DispatchTree::on_key_down(DispatchPhase phase, KeyListener listener) {
  open_node().keys.push_back({phase, std::make_shared<KeyListener>(std::move(listener))});
}

std::optional<DispatchTree::NodeId> DispatchTree::find_focus(FocusId id) const {
  for (NodeId i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].focus_id == id) return i;
  }
  return std::nullopt;
}

std::vector<DispatchTree::NodeId> DispatchTree::focus_path(std::optional<FocusId> focused) const {
  std::vector<NodeId> path;
  if (nodes_.empty()) return path;
  std::optional<NodeId> node = focused ? find_focus(*focused) : std::nullopt;
  if (!node) return {0};
  for (std::optional<NodeId> at = node; at; at = nodes_[*at].parent) path.push_back(*at);
  std::reverse(path.begin(), path.end());
  return path;
}

std::optional<FocusId> DispatchTree::next_tab_stop(std::optional<FocusId> focused,
                                                   bool backwards) const {
  // Tree order is not node order: rows built late are opened again under their list.
  std::vector<std::vector<NodeId>> children(nodes_.size());
  std::vector<NodeId> starts;
  std::optional<NodeId> modal;
  for (NodeId i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].parent) {
      children[*nodes_[i].parent].push_back(i);
    } else {
      starts.push_back(i);
    }
    if (nodes_[i].modal && !nodes_[i].inert) modal = i;
  }
  if (modal) starts = {*modal};
  // Nodes opened late go where their builder was laid out, before later siblings.
  auto placed = [&](NodeId id) {
    const Node& node = nodes_[id];
    return node.position ? std::tuple(*node.position, 0, id) : std::tuple(id, 1, id);
  };
  for (auto& siblings : children) {
    std::ranges::sort(siblings, {}, placed);
  }
  std::vector<NodeId> order;
  std::vector<NodeId> pending(starts.rbegin(), starts.rend());
  while (!pending.empty()) {
    NodeId at = pending.back();
    pending.pop_back();
    order.push_back(at);
    pending.insert(pending.end(), children[at].rbegin(), children[at].rend());
  }
  if (backwards) std::ranges::reverse(order);

  auto is_stop = [&](NodeId id) { return nodes_[id].focus_id && !nodes_[id].inert; };
  std::size_t from = order.size();  // from outside: the first stop
  if (focused) {
    auto it =
        std::ranges::find_if(order, [&](NodeId id) { return nodes_[id].focus_id == focused; });
    if (it != order.end()) from = it - order.begin();
  }
  std::size_t n = order.size();
  for (std::size_t step = 0; step < n; ++step) {
    NodeId at = order[from == n ? step : (from + 1 + step) % n];
    if (is_stop(at)) return nodes_[at].focus_id;
  }
  return std::nullopt;
}

void DispatchTree::set_input_handler(FocusId id, std::shared_ptr<TextInputHandler> handler) {
  for (auto& [focus, existing] : input_handlers_) {
    if (focus == id) {
      existing = std::move(handler);
      return;
    }
  }
  input_handlers_.emplace_back(id, std::move(handler));
}

std::shared_ptr<TextInputHandler> DispatchTree::input_handler(FocusId id) const {
  for (const auto& [focus, handler] : input_handlers_) {
    if (focus == id) return handler;
  }
  return nullptr;
}

std::vector<KeyContext> DispatchTree::context_path(const std::vector<NodeId>& path) const {
  std::vector<KeyContext> contexts;
  for (auto id : path) {
    if (!nodes_[id].context.empty()) contexts.push_back(nodes_[id].context);
  }
  return contexts;
}

}  // namespace toolkit
