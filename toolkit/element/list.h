#pragma once

#include <cstddef>
#include <functional>

#include "toolkit/element/list_state.h"
#include "toolkit/element/virtual_rows.h"

namespace toolkit {

// Builds the element of one row.
using RowRenderer = std::function<AnyElement(std::size_t row, Window&, App&)>;

// A list whose rows differ in height: only the rows in view (and within the state's
// overdraw) are built, laid out and painted in a frame; the state keeps the heights
// and the position between frames. Give it a size (flex_1, size_full, h).
//
//   list(timeline_state, [this](std::size_t row, Window& w, App& app) { ... })
//       .id("timeline").flex_1()
class List : public VirtualList<List> {
 public:
  List(ListState state, RowRenderer render_row)
      : state_(std::move(state)), render_row_(std::move(render_row)) {}

  void prepaint(FrameContext& cx, Point parent_origin) override;

 private:
  float content_height_hint() const override;

  ListState state_;
  RowRenderer render_row_;
};

// A new list in the frame being built.
List& list(ListState state, RowRenderer render_row);

}  // namespace toolkit
