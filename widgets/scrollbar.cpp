#include "widgets/scrollbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/element/anchored.h"
#include "toolkit/element/element.h"
#include "toolkit/element/frame_arena.h"
#include "toolkit/window/window.h"
#include "widgets/drag_surface.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::px;

struct ScrollbarState::Data {
  // A drag of the thumb: where it began, and the sizes it maps the pointer with.
  struct Drag {
    float pointer_y = 0;
    float offset = 0;
    float content = 0;
    float viewport = 0;
    float travel = 0;  // how far the thumb can move: the track less the thumb
  };
  std::optional<Drag> drag;
  // The track's place in the window and the thumb drawn in it, as the last frame left them.
  toolkit::Bounds track;
  std::optional<ThumbPlacement> drawn;
};

ScrollbarState::ScrollbarState() : data_(std::make_shared<Data>()) {}

bool ScrollbarState::dragging() const {
  return data_->drag.has_value();
}

std::optional<float> ScrollbarState::drag_content_height() const {
  if (!data_->drag) return std::nullopt;
  return data_->drag->content;
}

std::optional<ThumbPlacement> place_thumb(float track, float viewport, float content,
                                          float offset) {
  // Half a pixel of overflow is rounding, not something to scroll to.
  if (!(track > 0) || !(viewport > 0) || !(content > viewport + 0.5f)) return std::nullopt;
  float height = std::clamp(track * viewport / content, std::min(MIN_THUMB, track), track);
  float max_offset = content - viewport;
  float fraction = std::clamp(offset / max_offset, 0.0f, 1.0f);
  return ThumbPlacement{(track - height) * fraction, height};
}

namespace {

using Data = ScrollbarState::Data;

bool same_placement(const std::optional<ThumbPlacement>& a,
                    const std::optional<ThumbPlacement>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return std::abs(a->top - b->top) < 0.5f && std::abs(a->height - b->height) < 0.5f;
}

std::optional<ThumbPlacement> placement_now(const Data& data, const toolkit::ScrollState& scroll,
                                            float track) {
  float content = data.drag ? data.drag->content : scroll.content_size.height;
  return place_thumb(track, scroll.viewport.height, content, scroll.offset.y);
}

}  // namespace

Scrollbar& Scrollbar::create(toolkit::ElementId id, const toolkit::ScrollHandle& handle,
                             std::optional<ScrollbarState> state) {
  return toolkit::frame_arena().make<Scrollbar>(std::move(id), handle, std::move(state));
}

toolkit::AnyElement Scrollbar::build(toolkit::FrameContext& cx) {
  ScrollbarState state = state_ ? *state_ : [&] {
    std::string key = "scrollbar:";
    key += cx.push_id(id_);
    cx.pop_id();
    return cx.states().get<ScrollbarState>(key, [] { return ScrollbarState(); });
  }();
  std::shared_ptr<Data> data = state.data();
  std::shared_ptr<toolkit::ScrollState> scroll = handle_.state();
  // The track's length is known after layout: the last frame's stands in, and the track
  // asks for one more frame when the scrolled element moved or resized meanwhile.
  const std::optional<ThumbPlacement> placement =
      placement_now(*data, *scroll, data->track.size.height);
  data->drawn = placement;

  toolkit::Div& bar =
      toolkit::div().id(id_).absolute().top(px(0)).right(px(0)).bottom(px(0)).w(px(TRACK_WIDTH));
  bar.on_layout([data, scroll](toolkit::Bounds bounds, toolkit::Window& window, toolkit::App&) {
    data->track = bounds;
    if (!same_placement(placement_now(*data, *scroll, bounds.size.height), data->drawn)) {
      window.refresh();
    }
  });
  if (!placement) {
    data->drag.reset();
    return bar;
  }

  const ThemeColors& colors = theme(cx.app()).colors;
  bar.hover([&](toolkit::StyleRefinement& s) { s.bg(colors.scrollbar_track); });

  auto move = [data, scroll](const toolkit::MouseEvent& event, toolkit::Window& window,
                             toolkit::App&) {
    if (!data->drag) return;
    const Data::Drag& drag = *data->drag;
    float per_pixel = drag.travel > 0 ? (drag.content - drag.viewport) / drag.travel : 0;
    scroll->set_offset(
        {scroll->offset.x, drag.offset + (event.position.y - drag.pointer_y) * per_pixel});
    window.refresh();
  };
  auto release = [data](const toolkit::MouseEvent&, toolkit::Window& window, toolkit::App&) {
    if (!data->drag) return;
    data->drag.reset();
    window.refresh();
  };
  bar.on_mouse_down(
      toolkit::MouseButton::Left,
      [data, scroll](const toolkit::MouseEvent& event, toolkit::Window& window, toolkit::App&) {
        if (!data->drawn) return;
        window.stop_propagation();
        const ThumbPlacement thumb = *data->drawn;
        float y = event.position.y - data->track.origin.y;
        if (y >= thumb.top && y < thumb.top + thumb.height) {
          data->drag = Data::Drag{event.position.y, scroll->offset.y, scroll->content_size.height,
                                  scroll->viewport.height, data->track.size.height - thumb.height};
        } else {
          // A press beside the thumb moves a page towards it.
          float page = scroll->viewport.height;
          scroll->set_offset({scroll->offset.x, scroll->offset.y + (y < thumb.top ? -page : page)});
        }
        window.refresh();
      });
  bar.on_mouse_move(move).on_mouse_up(toolkit::MouseButton::Left, release);

  const bool active = data->drag.has_value();
  bar.child(toolkit::div()
                .id("thumb")
                .absolute()
                .top(px(placement->top))
                .right(px((TRACK_WIDTH - THUMB_WIDTH) / 2))
                .w(px(THUMB_WIDTH))
                .h(px(placement->height))
                .rounded_full()
                .bg(active ? colors.scrollbar_thumb_hover : colors.scrollbar_thumb)
                .hover([&](toolkit::StyleRefinement& s) { s.bg(colors.scrollbar_thumb_hover); }));
  // While the thumb is held the pointer may leave the track: a surface over the window
  // follows it until the button comes up.
  if (active) bar.child(drag_surface(cx.window(), move, release));
  return bar;
}

}  // namespace widgets
