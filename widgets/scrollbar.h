#pragma once

#include <memory>
#include <optional>

#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/scroll_handle.h"
#include "toolkit/element/wrapper_element.h"

// A vertical scrollbar for a scroll container (Div::track_scroll) or a virtual list
// (ListState::scroll_handle, UniformList::track_scroll). The thumb can be dragged, a
// press on the track beside it moves one page. It is drawn only while the content does
// not fit, in the theme's scrollbar colours, and asks for no frame while nothing moves.
//
//   div().relative().flex_1()
//       .child(list(timeline, render_row).id("timeline").size_full())
//       .child(Scrollbar::create("timeline-scrollbar", timeline.scroll_handle()))
//
// The scrollbar lies over the right edge of its parent, which must be `relative()` and
// come after the scrolled element (it reads the position that element just laid out).
namespace widgets {

// The thumb's place in its track, in pixels from the track's top.
struct ThumbPlacement {
  float top = 0;
  float height = 0;
  friend bool operator==(const ThumbPlacement&, const ThumbPlacement&) = default;
};

// Where the thumb of a `track` pixels long track stands over a view of `viewport`
// pixels showing `content` pixels scrolled down by `offset`; nothing when it all fits.
// The thumb never gets shorter than MIN_THUMB (or the track).
std::optional<ThumbPlacement> place_thumb(float track, float viewport, float content, float offset);
inline constexpr float MIN_THUMB = 24;

// What a scrollbar keeps between frames; copies share it. A list whose rows are measured
// as they come into view grows while its thumb is dragged: the drag keeps the content
// height it began with, so the thumb follows the pointer.
class ScrollbarState {
 public:
  ScrollbarState();

  bool dragging() const;
  // The content height taken when the running drag began; nothing while none runs.
  std::optional<float> drag_content_height() const;

  struct Data;
  const std::shared_ptr<Data>& data() const { return data_; }

 private:
  std::shared_ptr<Data> data_;
};

class Scrollbar : public toolkit::WrapperElement {
 public:
  // A new scrollbar in the frame being built. Without `state` it keeps its own under
  // its id.
  static Scrollbar& create(toolkit::ElementId id, const toolkit::ScrollHandle& handle,
                           std::optional<ScrollbarState> state = std::nullopt);
  Scrollbar(toolkit::ElementId id, toolkit::ScrollHandle handle,
            std::optional<ScrollbarState> state)
      : id_(std::move(id)), handle_(std::move(handle)), state_(std::move(state)) {}

  // The track's width and the thumb's, in pixels.
  static constexpr float TRACK_WIDTH = 10;
  static constexpr float THUMB_WIDTH = 6;

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ElementId id_;
  toolkit::ScrollHandle handle_;
  std::optional<ScrollbarState> state_;
};

}  // namespace widgets
