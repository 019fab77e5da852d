#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string_view>

#include "toolkit/element/box_element.h"
#include "toolkit/element/element.h"
#include "toolkit/input/dispatch_tree.h"

namespace toolkit {

// The rows a virtual list builds while it prepaints, once it knows its size and
// position: each row is laid out on its own at the list's width, then placed, and
// painted with the list. Rows sit under the list's id path, text style and keyboard
// node, as if the list had built them as children.
class VirtualRows {
 public:
  explicit VirtualRows(std::pmr::memory_resource* resource) : rows_(resource) {}

  // While the list requests its layout: where its rows go.
  void capture_scope(FrameContext& cx, const ResolvedTextStyle* text_style);
  // Around building, placing and painting rows.
  void enter(FrameContext& cx);
  void leave(FrameContext& cx);

  // Lays out `element` as row `index` at `width` (and `height`, when given); its height.
  float add(FrameContext& cx, std::size_t index, AnyElement element, float width,
            std::optional<float> height = std::nullopt);
  // The height of row `index` when it was added in this frame.
  std::optional<float> height(std::size_t index) const;
  // Places row `index` with its top-left corner at `origin`; it is painted in the
  // order rows are placed.
  void place(FrameContext& cx, std::size_t index, Point origin);
  void paint(FrameContext& cx);

 private:
  struct Row {
    std::size_t index;
    Element* element;
    float height;
    bool placed;
  };
  Row* find(std::size_t index);

  std::pmr::vector<Row> rows_;
  std::pmr::vector<Element*> placed_{rows_.get_allocator()};
  std::string_view path_;
  const ResolvedTextStyle* text_style_ = nullptr;
  std::optional<DispatchTree::NodeId> dispatch_node_;
  std::size_t dispatch_position_ = 0;
};

// Asks for another frame when the list's height may follow its content: the layout
// sized the list by a content height (`used`) that turned out to be `real`, and the
// list shows `shown` pixels of rows.
void redraw_if_changed(FrameContext& cx, std::optional<float> used, float real, float shown);

// What both virtual lists share: a box without children in the layout (its size comes
// from its style, or from the content height last seen), clipped, that builds its rows
// while it prepaints and paints them inside its box.
template <class Derived>
class VirtualList : public StyledElement<Derived> {
 public:
  VirtualList() : rows_(frame_arena().resource()) {
    this->style_.layout.overflow = {Overflow::Hidden, Overflow::Scroll};
  }

  LayoutNodeId request_layout(FrameContext& cx) override {
    this->begin_layout(cx);
    prepare(cx);
    rows_.capture_scope(cx, this->text_style_);
    this->end_layout(cx);
    this->node_ = cx.layout().add_leaf(this->style_.layout, [this](const MeasureInput& input) {
      measured_content_ = content_height_hint();
      float width = input.known_width.value_or(
          input.available_width.is_definite() ? input.available_width.value : 0);
      return Size{width, input.known_height.value_or(*measured_content_)};
    });
    return this->node_;
  }
  void paint(FrameContext& cx) override {
    if (!this->begin_paint(cx)) return;
    rows_.paint(cx);
    this->end_paint(cx);
  }

 protected:
  // While requesting layout, with the element's id open.
  virtual void prepare(FrameContext&) {}
  // The height of all rows as far as known before this frame's rows are built.
  virtual float content_height_hint() const = 0;
  // After the rows are placed: a list whose height came from its content draws again
  // when its content turned out taller or shorter.
  void check_content_height(FrameContext& cx, float content_height) {
    redraw_if_changed(cx, measured_content_, content_height, row_area().size.height);
  }
  // The box inside the borders, where rows go.
  Bounds row_area() const {
    const Edges<float>& border = this->style_.layout.border;
    return {{this->bounds_.origin.x + border.left, this->bounds_.origin.y + border.top},
            {std::max(0.0f, this->bounds_.size.width - border.left - border.right),
             std::max(0.0f, this->bounds_.size.height - border.top - border.bottom)}};
  }

  VirtualRows rows_;

 private:
  std::optional<float> measured_content_;
};

}  // namespace toolkit
