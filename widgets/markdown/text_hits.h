#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/element/text_element.h"

namespace widgets {

// Where a text was laid out in the last frame, to find the byte under the pointer.
struct TextHits {
  toolkit::Bounds bounds;
  toolkit::TextLayout layout;
  // Where lines sit in the box: 0 at the left, 0.5 centred, 1 at the right.
  float align = 0;

  // The byte of the text under `point`; none outside the text or past a line's end.
  std::optional<std::size_t> index_at(toolkit::Point point) const;
  // The byte nearest to `point`: the line at its height (the first or last when above or
  // below), and the end of that line when right of it.
  std::size_t nearest_index(toolkit::Point point) const;

 private:
  float line_left(const toolkit::TextLine& line) const;
};

// A text element that leaves where it was laid out in `hits`.
class HitText : public toolkit::Element {
 public:
  HitText(toolkit::TextElement& text, std::shared_ptr<TextHits> hits)
      : text_(text), hits_(std::move(hits)) {}

  toolkit::LayoutNodeId request_layout(toolkit::FrameContext& cx) override {
    return text_.request_layout(cx);
  }
  void prepaint(toolkit::FrameContext& cx, toolkit::Point parent_origin) override;
  void paint(toolkit::FrameContext& cx) override { text_.paint(cx); }

 private:
  toolkit::TextElement& text_;
  std::shared_ptr<TextHits> hits_;
};

// An element that reports where it was laid out, after its child prepainted.
class MeasuredElement : public toolkit::Element {
 public:
  using Report = std::function<void(toolkit::FrameContext&, toolkit::Bounds)>;
  MeasuredElement(toolkit::Element& child, Report report)
      : child_(child), report_(std::move(report)) {}

  toolkit::LayoutNodeId request_layout(toolkit::FrameContext& cx) override {
    node_ = child_.request_layout(cx);
    return node_;
  }
  void prepaint(toolkit::FrameContext& cx, toolkit::Point parent_origin) override;
  void paint(toolkit::FrameContext& cx) override { child_.paint(cx); }

 private:
  toolkit::Element& child_;
  Report report_;
  toolkit::LayoutNodeId node_ = 0;
};

}  // namespace widgets
