#include "toolkit/element/scroll_handle.h"

#include <algorithm>

namespace toolkit {

bool ScrollState::set_offset(Point to) {
  Point clamped{std::clamp(to.x, 0.0f, std::max(0.0f, max_offset.width)),
                std::clamp(to.y, 0.0f, std::max(0.0f, max_offset.height))};
  if (clamped == offset) return false;
  offset = clamped;
  return true;
}

void ScrollHandle::scroll_to_child(std::size_t index) {
  ScrollState& s = *state_;
  if (index >= s.children.size()) return;
  const Bounds& child = s.children[index];
  Point to = s.offset;
  auto fit = [](float& offset, float start, float length, float viewport) {
    if (start < offset) {
      offset = start;
    } else if (start + length > offset + viewport) {
      offset = std::min(start, start + length - viewport);
    }
  };
  fit(to.x, child.origin.x, child.size.width, s.viewport.width);
  fit(to.y, child.origin.y, child.size.height, s.viewport.height);
  s.set_offset(to);
}

}  // namespace toolkit
