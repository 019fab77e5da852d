#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/element/scroll_handle.h"
#include "toolkit/element/virtual_rows.h"

namespace toolkit {

// Builds the elements of rows [start, end), one per row, in order.
using RangeRenderer =
    std::function<std::vector<AnyElement>(std::size_t start, std::size_t end, Window&, App&)>;

// A list whose rows all have one height (given, or measured from the first row): only
// the rows in view, plus `overscan` rows on each side, are built, laid out and painted.
// It scrolls with a handle (track_scroll) or, with an id, keeps its position itself;
// scroll_to_item and reveal_item on the handle take row indices.
//
//   uniform_list(files.size(), [&](std::size_t start, std::size_t end, Window&, App&) {
//     std::vector<AnyElement> rows;
//     for (std::size_t i = start; i < end; ++i) rows.push_back(file_row(files[i]));
//     return rows;
//   }).id("files").flex_1().track_scroll(scroll)
class UniformList : public VirtualList<UniformList> {
 public:
  UniformList(std::size_t row_count, RangeRenderer render_range)
      : row_count_(row_count), render_range_(std::move(render_range)) {}

  UniformList& track_scroll(const ScrollHandle& handle) {
    scroll_ = handle.state();
    return *this;
  }
  UniformList& row_height(float height) {
    row_height_ = height;
    return *this;
  }
  UniformList& overscan(std::size_t rows) {
    overscan_ = rows;
    return *this;
  }

  void prepaint(FrameContext& cx, Point parent_origin) override;

 private:
  void prepare(FrameContext& cx) override;
  float content_height_hint() const override;
  void build(FrameContext& cx, std::size_t start, std::size_t end, float width,
             std::optional<float> height);

  std::size_t row_count_;
  RangeRenderer render_range_;
  std::shared_ptr<ScrollState> scroll_;
  std::optional<float> row_height_;
  std::size_t overscan_ = 1;
};

// A new uniform list in the frame being built.
UniformList& uniform_list(std::size_t row_count, RangeRenderer render_range);

}  // namespace toolkit
