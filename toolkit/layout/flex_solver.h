#pragma once

#include <optional>

#include "toolkit/layout/layout_tree.h"

namespace toolkit {

// The flexbox engine behind LayoutTree::compute: sizes a box for the room it is given
// and, when asked to, places its children.
class FlexSolver {
 public:
  FlexSolver(LayoutTree& tree, float rem_size) : tree_(tree), rem_(rem_size) {}

  struct Request {
    // Border-box sizes the parent has already fixed.
    std::optional<float> known_width;
    std::optional<float> known_height;
    AvailableSpace available_width;
    AvailableSpace available_height;
    // The parent's content box, for percentages of this box's own padding and limits.
    std::optional<float> parent_width;
    std::optional<float> parent_height;
  };

  // The border-box size of `node`; with `place`, also lays out its subtree.
  Size run(LayoutNodeId node, const Request& request, bool place);

 private:
  Size measure_leaf(LayoutTree::Node& node, const Request& request, Size padding_border);
  Size run_flex(LayoutNodeId id, const Request& request, bool place);
  void place_absolute(LayoutNodeId child, Size container, const Edges<float>& border);
  void hide(LayoutNodeId node);

  LayoutTree& tree_;
  float rem_;
};

}  // namespace toolkit
