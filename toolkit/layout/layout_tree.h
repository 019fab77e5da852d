#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/layout/layout_style.h"

namespace toolkit {

// The room a box may take along one axis while it is measured.
struct AvailableSpace {
  enum class Kind : std::uint8_t { Definite, MinContent, MaxContent };
  Kind kind = Kind::MaxContent;
  float value = 0;

  static AvailableSpace definite(float value) { return {Kind::Definite, value}; }
  static AvailableSpace min_content() { return {Kind::MinContent, 0}; }
  static AvailableSpace max_content() { return {Kind::MaxContent, 0}; }
  bool is_definite() const { return kind == Kind::Definite; }
  friend bool operator==(const AvailableSpace&, const AvailableSpace&) = default;
};

// What a leaf's measure function is asked: the content-box sizes already fixed by the
// layout, and the room along each axis that is not.
struct MeasureInput {
  std::optional<float> known_width;
  std::optional<float> known_height;
  AvailableSpace available_width;
  AvailableSpace available_height;
};
using MeasureFn = std::function<Size(const MeasureInput&)>;

using LayoutNodeId = std::uint32_t;

// Where the engine placed a box: origin relative to its parent's border box, its
// border-box size, and the extent of its children (for scrolling).
struct NodeLayout {
  Point origin;
  Size size;
  Size content_size;
};

// One frame's layout boxes, built by the element tree and laid out once. Nodes live in
// one vector, so a tree cleared and built again each frame reuses its memory.
class LayoutTree {
 public:
  LayoutNodeId add(const LayoutStyle& style, std::span<const LayoutNodeId> children = {});
  // A leaf whose content size comes from `measure` (text, images).
  LayoutNodeId add_leaf(const LayoutStyle& style, MeasureFn measure);
  void set_children(LayoutNodeId node, std::span<const LayoutNodeId> children);
  void clear();

  // Lays out the tree under `root` in a window of `available` size; rem lengths are
  // multiples of `rem_size`.
  void compute(LayoutNodeId root, Size available, float rem_size);

  const NodeLayout& layout(LayoutNodeId node) const { return nodes_[node].layout; }
  // The node's border box in the root's coordinates.
  Bounds absolute_bounds(LayoutNodeId node) const;
  const LayoutStyle& style(LayoutNodeId node) const { return nodes_[node].style; }
  std::size_t size() const { return nodes_.size(); }

 private:
  friend class FlexSolver;
  struct CacheEntry {
    MeasureInput input;
    Size result;
  };
  struct Node {
    LayoutStyle style;
    MeasureFn measure;
    std::vector<LayoutNodeId> children;
    std::optional<LayoutNodeId> parent;
    NodeLayout layout;
    std::vector<CacheEntry> cache;
  };
  std::vector<Node> nodes_;
};

}  // namespace toolkit
