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

float reveal_offset(float offset, float start, float length, float viewport) {
  if (start < offset) return start;
  if (start + length > offset + viewport) return std::min(start, start + length - viewport);
  return offset;
}

void ScrollHandle::scroll_to_child(std::size_t index) {
  reveal_item(index);
  state_->apply_request();
}

void ScrollState::apply_request() {
  if (!request) return;
  ScrollRequest r = *request;
  request.reset();
  if (r.kind == ScrollRequest::Kind::End) {
    set_offset({offset.x, max_offset.height});
    return;
  }
  if (r.index >= children.size()) return;
  const Bounds& child = children[r.index];
  if (r.kind == ScrollRequest::Kind::ItemTop) {
    set_offset({offset.x, child.origin.y + r.offset});
  } else {
    set_offset({reveal_offset(offset.x, child.origin.x, child.size.width, viewport.width),
                reveal_offset(offset.y, child.origin.y, child.size.height, viewport.height)});
  }
}

}  // namespace toolkit
