#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/geometry.h"

namespace toolkit {

// A move of a scroll container by item index, carried out by the container's next frame
// (a virtual list knows where an item is only then).
struct ScrollRequest {
  enum class Kind : std::uint8_t {
    ItemTop,     // the item's top edge plus `offset` at the top of the view
    RevealItem,  // the least move that shows the item whole (as far as it fits)
    End,         // the end of the content at the bottom of the view
  };
  Kind kind = Kind::ItemTop;
  std::size_t index = 0;
  float offset = 0;
};

// Where a scroll container is scrolled to, as the last frame left it.
struct ScrollState {
  Point offset;
  Size max_offset;
  Size viewport;
  Size content_size;
  // The children's boxes relative to the container's unscrolled top-left corner.
  std::vector<Bounds> children;
  std::optional<ScrollRequest> request;

  // Keeps the offset within 0 and the maximum; whether it moved.
  bool set_offset(Point offset);
  // Carries out a pending request; `item(index)` is the item's box relative to the
  // unscrolled top-left corner, or nothing when there is no such item.
  void apply_request(const std::function<std::optional<Bounds>(std::size_t)>& item);
  // The same against `children` (a plain container's items).
  void apply_request();
};

// The offset along one axis that shows [start, start + length) after the least move
// from `offset` in a view of `viewport`; the start wins when it does not fit.
float reveal_offset(float offset, float start, float length, float viewport);

// Shared between a scroll container (Div::track_scroll) and the code that reads or
// moves its position. Moving it takes effect in the next frame; notify to draw one.
class ScrollHandle {
 public:
  ScrollHandle() : state_(std::make_shared<ScrollState>()) {}

  Point offset() const { return state_->offset; }
  Size max_offset() const { return state_->max_offset; }
  Size viewport() const { return state_->viewport; }
  Size content_size() const { return state_->content_size; }
  void set_offset(Point offset) { state_->set_offset(offset); }
  void scroll_to_top() { set_offset({state_->offset.x, 0}); }
  void scroll_to_bottom() { set_offset({state_->offset.x, state_->max_offset.height}); }
  // Scrolls the least that shows the child at `index` whole (as far as it fits).
  void scroll_to_child(std::size_t index);
  // Item moves for the next frame; they work for plain containers (an item is a
  // child) and for virtual lists (an item is a row).
  void scroll_to_item(std::size_t index, float offset_in_item = 0) {
    state_->request = ScrollRequest{ScrollRequest::Kind::ItemTop, index, offset_in_item};
  }
  void reveal_item(std::size_t index) {
    state_->request = ScrollRequest{ScrollRequest::Kind::RevealItem, index, 0};
  }

  const std::shared_ptr<ScrollState>& state() const { return state_; }

 private:
  std::shared_ptr<ScrollState> state_;
};

}  // namespace toolkit
