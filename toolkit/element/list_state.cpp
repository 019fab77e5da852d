#include "toolkit/element/list_state.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
// The height assumed for rows before any was measured and without an estimate.
constexpr float FALLBACK_ROW_HEIGHT = 24;
constexpr float UNKNOWN = -1;
// Offsets this close count as the same (floating sums of row heights drift).
constexpr float SAME_PLACE = 0.5f;
// Moves of up to this many view heights are made row by row.
constexpr float WALK_LIMIT = 2;
}  // namespace

struct ListState::Data {
  ListOptions options;
  std::vector<float> heights;  // UNKNOWN: not measured since the row last changed
  double known_sum = 0;
  std::size_t known_count = 0;
  ListOffset top;
  bool follow = false;
  bool sticky_follow = false;
  float published_offset = 0;
  float viewport = 0;
  ScrollHandle handle;

  float estimate() const {
    if (options.estimated_row_height > 0) return options.estimated_row_height;
    if (known_count > 0) return static_cast<float>(known_sum / static_cast<double>(known_count));
    return FALLBACK_ROW_HEIGHT;
  }
  float height_of(std::size_t row) const {
    return heights[row] == UNKNOWN ? estimate() : heights[row];
  }
  void forget(std::size_t row) {
    if (heights[row] == UNKNOWN) return;
    known_sum -= heights[row];
    --known_count;
    heights[row] = UNKNOWN;
  }
  void set_height(std::size_t row, float height) {
    forget(row);
    heights[row] = height;
    known_sum += height;
    ++known_count;
  }
  float top_of(std::size_t row) const {
    float estimate_height = estimate();
    double sum = 0;
    for (std::size_t i = 0; i < row && i < heights.size(); ++i) {
      sum += heights[i] == UNKNOWN ? estimate_height : heights[i];
    }
    return static_cast<float>(sum);
  }
  float total() const {
    return static_cast<float>(known_sum +
                              static_cast<double>(heights.size() - known_count) * estimate());
  }
  // The row at `offset` pixels from the top of the content.
  ListOffset locate(float offset) const {
    if (heights.empty()) return {};
    float estimate_height = estimate();
    float row_top = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
      float height = heights[i] == UNKNOWN ? estimate_height : heights[i];
      if (offset < row_top + height || i + 1 == heights.size()) return {i, offset - row_top};
      row_top += height;
    }
    return {};
  }
};

ListState::ListState(std::size_t row_count, ListOptions options) : data_(std::make_shared<Data>()) {
  data_->options = options;
  data_->heights.assign(row_count, UNKNOWN);
}

std::size_t ListState::row_count() const {
  return data_->heights.size();
}

void ListState::reset(std::size_t row_count) {
  Data& d = *data_;
  d.heights.assign(row_count, UNKNOWN);
  d.known_sum = 0;
  d.known_count = 0;
  d.top = {};
  ScrollState& scroll = *d.handle.state();
  scroll.request.reset();
  scroll.offset = {0, 0};
  d.published_offset = 0;
}

void ListState::splice(std::size_t start, std::size_t end, std::size_t count) {
  Data& d = *data_;
  end = std::min(end, d.heights.size());
  start = std::min(start, end);
  for (std::size_t i = start; i < end; ++i) d.forget(i);
  d.heights.erase(d.heights.begin() + static_cast<std::ptrdiff_t>(start),
                  d.heights.begin() + static_cast<std::ptrdiff_t>(end));
  d.heights.insert(d.heights.begin() + static_cast<std::ptrdiff_t>(start), count, UNKNOWN);
  // The top row keeps its place in the view when it lies below the range, and so does a
  // replaced top row that has a new row at its index (a row being read that changed);
  // otherwise the row after the new ones comes to the top.
  if (d.top.row >= end) {
    d.top.row = d.top.row - (end - start) + count;
  } else if (d.top.row >= start + count) {
    d.top = {start + count, 0};
  }
}

void ListState::remeasure_range(std::size_t start, std::size_t end) {
  Data& d = *data_;
  for (std::size_t i = start; i < std::min(end, d.heights.size()); ++i) d.forget(i);
}

void ListState::remeasure() {
  remeasure_range(0, row_count());
}

void ListState::scroll_to(ListOffset position) {
  data_->handle.scroll_to_item(position.row, position.offset_in_row);
  data_->follow = false;
}

void ListState::scroll_to_end() {
  data_->handle.state()->request = ScrollRequest{ScrollRequest::Kind::End, 0, 0};
  // A list that follows its bottom resumes following (a message sent after the user
  // scrolled up stays in view when rows above it change height).
  data_->follow = data_->sticky_follow;
}

void ListState::set_follows_bottom(bool follow) {
  data_->follow = follow;
  data_->sticky_follow = follow;
}

bool ListState::follows_bottom() const {
  return data_->follow;
}

ListOffset ListState::scroll_top() const {
  const auto& request = data_->handle.state()->request;
  if (request && request->kind == ScrollRequest::Kind::ItemTop) {
    return {request->index, request->offset};
  }
  return data_->top;
}

float ListState::scroll_offset() const {
  return data_->handle.offset().y;
}

float ListState::max_scroll_offset() const {
  return data_->handle.max_offset().height;
}

float ListState::distance_from_bottom() const {
  return std::max(0.0f, max_scroll_offset() - scroll_offset());
}

float ListState::content_height() const {
  return data_->total();
}

float ListState::viewport_height() const {
  return data_->viewport;
}

std::optional<float> ListState::row_height(std::size_t row) const {
  if (row >= data_->heights.size() || data_->heights[row] == UNKNOWN) return std::nullopt;
  return data_->heights[row];
}

const ScrollHandle& ListState::scroll_handle() const {
  return data_->handle;
}

std::vector<PlacedRow> ListState::arrange(float viewport, float width,
                                          const std::function<float(std::size_t)>& measure) {
  Data& d = *data_;
  ScrollState& scroll = *d.handle.state();
  const std::size_t n = d.heights.size();
  auto measured = [&](std::size_t row) {
    float height = std::max(0.0f, measure(row));
    d.set_height(row, height);
    return height;
  };

  // What moved the list since the last frame: a request, or the wheel (or the handle)
  // moving the pixel offset.
  bool to_bottom = false;
  if (scroll.request) {
    ScrollRequest request = *scroll.request;
    scroll.request.reset();
    if (request.kind == ScrollRequest::Kind::End) {
      to_bottom = true;
    } else if (n > 0) {
      std::size_t row = std::min(request.index, n - 1);
      d.follow = false;
      if (request.kind == ScrollRequest::Kind::ItemTop) {
        d.top = {row, request.offset};
      } else {
        float height = measured(row);
        float now = d.top_of(d.top.row) + d.top.offset_in_row;
        d.top = d.locate(reveal_offset(now, d.top_of(row), height, viewport));
      }
    }
  } else if (float delta = scroll.offset.y - d.published_offset; std::abs(delta) > 0.01f) {
    // Short moves (the wheel) walk from the top row over the rows they pass, measuring
    // them, so they move by exactly their pixels; long jumps go by the estimates.
    if (std::abs(delta) <= WALK_LIMIT * std::max(viewport, 1.0f)) {
      d.top.offset_in_row += delta;
    } else {
      d.top = d.locate(scroll.offset.y);
    }
    if (scroll.offset.y < scroll.max_offset.height - SAME_PLACE) {
      d.follow = false;
    } else if (d.sticky_follow) {
      d.follow = true;
    }
  }
  to_bottom = to_bottom || d.follow;

  std::vector<PlacedRow> placed;
  const float overdraw = d.options.overdraw;
  if (n > 0 && !to_bottom) {
    ListOffset& top = d.top;
    top.row = std::min(top.row, n - 1);
    // Rows scrolled over count with their kept heights (built only when unknown); the
    // new top row is drawn, so its height is measured now.
    auto kept_height = [&](std::size_t row) {
      return d.heights[row] == UNKNOWN ? measured(row) : d.heights[row];
    };
    auto settle = [&](const std::function<float(std::size_t)>& height_of) {
      float height = height_of(top.row);
      while (top.offset_in_row >= height && top.row + 1 < n) {
        top.offset_in_row -= height;
        height = height_of(++top.row);
      }
      while (top.offset_in_row < 0 && top.row > 0) top.offset_in_row += height_of(--top.row);
      top.offset_in_row = std::max(0.0f, top.offset_in_row);
    };
    settle(kept_height);
    settle(measured);

    float y = -top.offset_in_row;
    std::size_t row = top.row;
    for (; row < n && y < viewport + overdraw; ++row) {
      float h = measured(row);
      placed.push_back({row, y, h});
      y += h;
    }
    // Scrolled past the end (rows shrank, or were removed): the last row goes to the
    // bottom instead, unless the list is not even full.
    if (row == n && y < viewport && (top.row > 0 || top.offset_in_row > 0)) {
      to_bottom = true;
    } else {
      std::vector<PlacedRow> above;
      float above_top = -top.offset_in_row;
      for (std::size_t r = top.row; r > 0 && above_top > -overdraw;) {
        float h = measured(--r);
        above_top -= h;
        above.push_back({r, above_top, h});
      }
      placed.insert(placed.begin(), above.rbegin(), above.rend());
    }
  }
  if (n > 0 && to_bottom) {
    placed.clear();
    float y = viewport;
    for (std::size_t row = n; row > 0 && y > -overdraw;) {
      float h = measured(--row);
      y -= h;
      placed.push_back({row, y, h});
    }
    std::reverse(placed.begin(), placed.end());
    // Content shorter than the view starts at the top.
    if (placed.front().index == 0 && placed.front().top > 0) {
      float shift = placed.front().top;
      for (PlacedRow& p : placed) p.top -= shift;
    }
    d.top = {placed.back().index, 0};
    for (const PlacedRow& p : placed) {
      if (p.top + p.height > 0) {
        d.top = {p.index, -p.top};
        break;
      }
    }
  }
  if (n == 0) d.top = {};

  // Publishes the position in pixels, as far as the rows are known.
  float content = d.total();
  d.viewport = viewport;
  float max_offset = std::max(0.0f, content - viewport);
  float offset = to_bottom ? max_offset : d.top_of(d.top.row) + d.top.offset_in_row;
  scroll.viewport = {width, viewport};
  scroll.content_size = {width, content};
  scroll.max_offset = {0, max_offset};
  scroll.offset = {0, std::clamp(offset, 0.0f, max_offset)};
  d.published_offset = scroll.offset.y;
  return placed;
}

}  // namespace toolkit
