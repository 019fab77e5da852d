#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "toolkit/element/text_element.h"

namespace widgets {

// Where a text was laid out in the last frame, to find the byte under the pointer.
struct TextHits {
  toolkit::Bounds bounds;
  toolkit::TextLayout layout;

  // The byte of the text under `point`; none outside the text or past a line's end.
  std::optional<std::size_t> index_at(toolkit::Point point) const;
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

}  // namespace widgets
