#include "toolkit/element/virtual_rows.h"

#include <cmath>

#include "toolkit/app/app.h"

namespace toolkit {

namespace {
// The height a row is laid out in when it takes what it needs.
constexpr float UNBOUNDED = 1e7f;
}  // namespace

void VirtualRows::capture_scope(FrameContext& cx, const ResolvedTextStyle* text_style) {
  path_ = frame_arena().copy(cx.id_path());
  text_style_ = text_style;
  // The rows' keyboard declarations go under the node open now, as children's would.
  dispatch_node_ = cx.window().dispatch_tree().open_node_id();
  dispatch_position_ = cx.window().dispatch_tree().position();
}

void VirtualRows::enter(FrameContext& cx) {
  cx.enter_scope(path_, text_style_);
  if (dispatch_node_) {
    cx.window().dispatch_tree().reopen_node(*dispatch_node_, dispatch_position_);
  }
}

void VirtualRows::leave(FrameContext& cx) {
  if (dispatch_node_) cx.window().dispatch_tree().pop_node();
  cx.leave_scope();
}

float VirtualRows::add(FrameContext& cx, std::size_t index, AnyElement element, float width,
                       std::optional<float> height) {
  if (!element) return 0;
  LayoutTree& layout = cx.layout();
  LayoutNodeId row = element.get()->request_layout(cx);
  // The row fills a column as wide as the list.
  LayoutStyle cell;
  cell.flex_direction = FlexDirection::Column;
  cell.size = {px(width), height ? px(*height) : auto_length()};
  LayoutNodeId cell_node = layout.add(cell, std::span<const LayoutNodeId>(&row, 1));
  layout.compute(cell_node, {width, height.value_or(UNBOUNDED)}, cx.rem_size());
  float measured = height.value_or(layout.layout(cell_node).size.height);
  rows_.push_back({index, element.get(), measured, false});
  return measured;
}

std::optional<float> VirtualRows::height(std::size_t index) const {
  for (const Row& row : rows_) {
    if (row.index == index) return row.height;
  }
  return std::nullopt;
}

VirtualRows::Row* VirtualRows::find(std::size_t index) {
  for (Row& row : rows_) {
    if (row.index == index) return &row;
  }
  return nullptr;
}

void VirtualRows::place(FrameContext& cx, std::size_t index, Point origin) {
  Row* row = find(index);
  if (!row || row->placed) return;
  row->placed = true;
  // The cell sits at the origin of its own layout, so the row's origin is its margin.
  row->element->prepaint(cx, origin);
  placed_.push_back(row->element);
}

void VirtualRows::paint(FrameContext& cx) {
  for (Element* element : placed_) element->paint(cx);
}

void redraw_if_changed(FrameContext& cx, std::optional<float> used, float real, float shown) {
  constexpr float SAME = 0.5f;
  if (!used || std::abs(*used - real) <= SAME) return;
  // Sized by its content, or taller than its content now is: the size may change. A
  // list sized by its parent, or capped below its content, stays as it is.
  if (std::abs(shown - *used) <= SAME || shown > real + SAME) cx.window().refresh();
}

}  // namespace toolkit
