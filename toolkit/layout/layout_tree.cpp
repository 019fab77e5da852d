#include "toolkit/layout/layout_tree.h"

#include <utility>

#include "toolkit/layout/flex_solver.h"

namespace toolkit {

LayoutNodeId LayoutTree::add(const LayoutStyle& style, std::span<const LayoutNodeId> children) {
  auto id = static_cast<LayoutNodeId>(nodes_.size());
  nodes_.push_back({style, {}, {}, std::nullopt, {}, {}});
  set_children(id, children);
  return id;
}

LayoutNodeId LayoutTree::add_leaf(const LayoutStyle& style, MeasureFn measure) {
  LayoutNodeId id = add(style);
  nodes_[id].measure = std::move(measure);
  return id;
}

void LayoutTree::set_children(LayoutNodeId node, std::span<const LayoutNodeId> children) {
  for (LayoutNodeId child : nodes_[node].children) nodes_[child].parent.reset();
  nodes_[node].children.assign(children.begin(), children.end());
  for (LayoutNodeId child : children) nodes_[child].parent = node;
}

void LayoutTree::clear() {
  nodes_.clear();
}

void LayoutTree::compute(LayoutNodeId root, Size available, float rem_size) {
  // Only the boxes under `root` are laid out again: a tree may hold several roots
  // laid out one after the other (a virtual list lays out its rows on their own).
  std::vector<LayoutNodeId> pending{root};
  while (!pending.empty()) {
    Node& node = nodes_[pending.back()];
    pending.pop_back();
    node.cache.clear();
    pending.insert(pending.end(), node.children.begin(), node.children.end());
  }
  const LayoutStyle& style = nodes_[root].style;
  FlexSolver solver(*this, rem_size);
  FlexSolver::Request request{style.size.width.resolve(available.width, rem_size),
                              style.size.height.resolve(available.height, rem_size),
                              AvailableSpace::definite(available.width),
                              AvailableSpace::definite(available.height),
                              available.width,
                              available.height};
  if (!request.known_width || !request.known_height) {
    Size size = solver.run(root, request, false);
    request.known_width = size.width;
    request.known_height = size.height;
  }
  solver.run(root, request, true);
  nodes_[root].layout.origin = {0, 0};
}

Bounds LayoutTree::absolute_bounds(LayoutNodeId node) const {
  Bounds bounds{nodes_[node].layout.origin, nodes_[node].layout.size};
  for (auto parent = nodes_[node].parent; parent; parent = nodes_[*parent].parent) {
    bounds.origin.x += nodes_[*parent].layout.origin.x;
    bounds.origin.y += nodes_[*parent].layout.origin.y;
  }
  return bounds;
}

}  // namespace toolkit
