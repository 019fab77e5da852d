#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/element/scroll_handle.h"

namespace toolkit {

// A place in a list: a row and how many pixels of it lie above the top of the view.
struct ListOffset {
  std::size_t row = 0;
  float offset_in_row = 0;
  friend bool operator==(const ListOffset&, const ListOffset&) = default;
};

struct ListOptions {
  // Rows within this many pixels above and below the view are built and painted too.
  float overdraw = 0;
  // The height assumed for a row not measured yet; zero takes the mean of the rows
  // measured so far.
  float estimated_row_height = 0;
};

// A row placed by a frame: its top relative to the top of the view, and its height.
struct PlacedRow {
  std::size_t index = 0;
  float top = 0;
  float height = 0;
};

// The state of a list whose rows differ in height, shared between the app and the
// list element (a handle: copies share one state). Rows are measured when they come
// into view and their heights kept until a splice or a re-measure drops them; rows
// never measured count with an estimate. The position is kept as a top row and an
// offset into it, so rows above the view that turn out taller or shorter than
// estimated do not move what is on screen. Changes take effect in the next frame.
class ListState {
 public:
  explicit ListState(std::size_t row_count = 0, ListOptions options = {});

  std::size_t row_count() const;
  // Every row new and unmeasured, scrolled to the top.
  void reset(std::size_t row_count);
  // Replaces rows [start, end) by `count` new unmeasured ones; the others keep their
  // heights, and the view keeps its top row when it lies outside the range (or is
  // replaced by a row at the same index).
  void splice(std::size_t start, std::size_t end, std::size_t count);
  // Forgets the heights of rows [start, end) (or of all), measured again when shown.
  void remeasure_range(std::size_t start, std::size_t end);
  void remeasure();

  // Puts `position` at the top of the view and stops following the bottom.
  void scroll_to(ListOffset position);
  // Puts the end of the last row at the bottom of the view, and follows the bottom
  // again when it was set to (set_follows_bottom).
  void scroll_to_end();
  // While set, rows added at the end keep the view at the bottom. Scrolling away from
  // the bottom clears it, and scrolling back to the bottom sets it again once it was
  // set by this call.
  void set_follows_bottom(bool follow);
  bool follows_bottom() const;

  // The top row and the offset into it: as the last frame left it, or as requested.
  ListOffset scroll_top() const;
  // In pixels, as the last frame measured (and estimated) the rows.
  float scroll_offset() const;
  float max_scroll_offset() const;
  float distance_from_bottom() const;
  // All rows, the unmeasured ones at their estimate.
  float content_height() const;
  float viewport_height() const;
  // The kept height of a row; none when it was not measured since it last changed.
  std::optional<float> row_height(std::size_t row) const;

  // The handle the list element scrolls with: the wheel moves its offset, and
  // scroll_to_item / reveal_item on it take row indices.
  const ScrollHandle& scroll_handle() const;

  // For the list element: places the rows of a view of `viewport_height` pixels,
  // measuring rows with `measure(index)` (which lays the row out at the view's width
  // and returns its height; it may be asked for a row more than once). Returns the
  // rows to draw in index order, and publishes the position to the scroll handle.
  std::vector<PlacedRow> arrange(float viewport_height, float viewport_width,
                                 const std::function<float(std::size_t)>& measure);

 private:
  struct Data;
  std::shared_ptr<Data> data_;
};

}  // namespace toolkit
