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

void ScrollState::apply_request(const std::function<std::optional<Bounds>(std::size_t)>& item) {
  if (!request) return;
  ScrollRequest r = *request;
  request.reset();
  if (r.kind == ScrollRequest::Kind::End) {
    set_offset({offset.x, max_offset.height});
    return;
  }
  std::optional<Bounds> box = item(r.index);
  if (!box) return;
  if (r.kind == ScrollRequest::Kind::ItemTop) {
    set_offset({offset.x, box->origin.y + r.offset});
  } else {
    set_offset({reveal_offset(offset.x, box->origin.x, box->size.width, viewport.width),
                reveal_offset(offset.y, box->origin.y, box->size.height, viewport.height)});
  }
}

void ScrollState::apply_request() {
  apply_request([this](std::size_t i) -> std::optional<Bounds> {
    if (i >= children.size()) return std::nullopt;
    return children[i];
  });
}

}  // namespace toolkit
