#include "toolkit/element/uniform_list.h"

#include <algorithm>
#include <cmath>

#include "toolkit/app/app.h"

namespace toolkit {

UniformList& uniform_list(std::size_t row_count, RangeRenderer render_range) {
  return frame_arena().make<UniformList>(row_count, std::move(render_range));
}

float UniformList::content_height_hint() const {
  if (row_height_) return static_cast<float>(row_count_) * *row_height_;
  // Without a height the rows are measured while prepainting; until then the last
  // frame's content height stands.
  return scroll_->content_size.height;
}

void UniformList::prepare(FrameContext& cx) {
  if (scroll_) return;
  if (id_) {
    scroll_ =
        cx.states().get<ScrollHandle>(std::string(path_), [] { return ScrollHandle(); }).state();
  } else {
    scroll_ = std::make_shared<ScrollState>();
  }
}

void UniformList::build(FrameContext& cx, std::size_t start, std::size_t end, float width,
                        std::optional<float> height) {
  if (start >= end) return;
  std::vector<AnyElement> elements = render_range_(start, end, cx.window(), cx.app());
  for (std::size_t i = 0; i < elements.size() && start + i < end; ++i) {
    rows_.add(cx, start + i, elements[i], width, height);
  }
}

void UniformList::prepaint(FrameContext& cx, Point parent_origin) {
  ScrollState& scroll = *scroll_;
  interactivity().scroll = scroll_;
  begin_prepaint(cx, parent_origin);
  if (is_displayed()) {
    Bounds area = row_area();
    const float width = area.size.width;
    const float view = area.size.height;
    rows_.enter(cx);
    // The height of every row: given, or that of the first row.
    float height = 0;
    if (row_height_) {
      height = *row_height_;
    } else if (row_count_ > 0) {
      build(cx, 0, 1, width, std::nullopt);
      height = rows_.height(0).value_or(0);
    }
    const float content = static_cast<float>(row_count_) * height;
    scroll.viewport = {width, view};
    scroll.content_size = {width, content};
    scroll.max_offset = {0, std::max(0.0f, content - view)};
    scroll.set_offset(scroll.offset);
    // A row past the last one stands for the end of the list.
    scroll.apply_request([&](std::size_t row) -> std::optional<Bounds> {
      return Bounds{{0, static_cast<float>(std::min(row, row_count_)) * height}, {width, height}};
    });
    if (height > 0 && row_count_ > 0) {
      const float offset = scroll.offset.y;
      auto first = static_cast<std::size_t>(std::floor(offset / height));
      auto end = static_cast<std::size_t>(std::ceil((offset + view) / height));
      first = first > overscan_ ? first - overscan_ : 0;
      end = std::min(row_count_, end + overscan_);
      // The first row, when measured, is already built.
      build(cx, rows_.height(first) ? first + 1 : first, end, width, height);
      for (std::size_t row = first; row < end; ++row) {
        rows_.place(cx, row,
                    {area.origin.x, area.origin.y + static_cast<float>(row) * height - offset});
      }
    }
    rows_.leave(cx);
    check_content_height(cx, content);
  }
  end_prepaint(cx);
}

}  // namespace toolkit
