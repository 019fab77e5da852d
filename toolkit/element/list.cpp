#include "toolkit/element/list.h"

#include "toolkit/app/app.h"

namespace toolkit {

List& list(ListState state, RowRenderer render_row) {
  return frame_arena().make<List>(std::move(state), std::move(render_row));
}

float List::content_height_hint() const {
  return state_.content_height();
}

void List::prepaint(FrameContext& cx, Point parent_origin) {
  interactivity().scroll = state_.scroll_handle().state();
  begin_prepaint(cx, parent_origin);
  if (is_displayed()) {
    Bounds area = row_area();
    rows_.enter(cx);
    std::vector<PlacedRow> placed =
        state_.arrange(area.size.height, area.size.width, [&](std::size_t row) {
          if (auto height = rows_.height(row)) return *height;
          return rows_.add(cx, row, render_row_(row, cx.window(), cx.app()), area.size.width);
        });
    for (const PlacedRow& row : placed) {
      rows_.place(cx, row.index, {area.origin.x, area.origin.y + row.top});
    }
    rows_.leave(cx);
    check_content_height(cx, state_.content_height());
  }
  end_prepaint(cx);
}

}  // namespace toolkit
