#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/geometry.h"

namespace toolkit {

// Where a scroll container is scrolled to, as the last frame left it.
struct ScrollState {
  Point offset;
  Size max_offset;
  Size viewport;
  // The children's boxes relative to the container's unscrolled top-left corner.
  std::vector<Bounds> children;

  // Keeps the offset within 0 and the maximum; whether it moved.
  bool set_offset(Point offset);
};

// Shared between a scroll container (Div::track_scroll) and the code that reads or
// moves its position. Moving it takes effect in the next frame; notify to draw one.
class ScrollHandle {
 public:
  ScrollHandle() : state_(std::make_shared<ScrollState>()) {}

  Point offset() const { return state_->offset; }
  Size max_offset() const { return state_->max_offset; }
  Size viewport() const { return state_->viewport; }
  void set_offset(Point offset) { state_->set_offset(offset); }
  void scroll_to_top() { set_offset({state_->offset.x, 0}); }
  void scroll_to_bottom() { set_offset({state_->offset.x, state_->max_offset.height}); }
  // Scrolls the least that shows the child at `index` whole (as far as it fits).
  void scroll_to_child(std::size_t index);

  const std::shared_ptr<ScrollState>& state() const { return state_; }

 private:
  std::shared_ptr<ScrollState> state_;
};

}  // namespace toolkit
