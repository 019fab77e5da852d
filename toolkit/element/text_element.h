#pragma once

#include <memory_resource>
#include <string_view>
#include <vector>

#include "toolkit/element/element.h"

namespace toolkit {

// A text laid out in the text style it inherits: wrapped to its box, kept on one line,
// cut with "…" or clamped to a number of lines, as that style says. Runs draw parts of
// it in other colours or fonts, highlighted, underlined or struck through.
class TextElement : public Element {
 public:
  TextElement(std::string_view text, std::pmr::memory_resource* resource);

  TextElement& run(TextRun run) {
    runs_.push_back(std::move(run));
    return *this;
  }

  std::string_view text() const { return text_; }
  const TextLayout& text_layout() const { return layout_; }
  Bounds bounds() const { return bounds_; }

  LayoutNodeId request_layout(FrameContext& cx) override;
  void prepaint(FrameContext& cx, Point parent_origin) override;
  void paint(FrameContext& cx) override;

 private:
  TextWrap wrap_for(std::optional<float> width) const;
  Size measure(TextSystem& text_system, const MeasureInput& input) const;

  std::string_view text_;
  std::pmr::vector<TextRun> runs_;
  // The runs that change the font, in the font they make.
  std::vector<FontRun> font_runs_;
  const ResolvedTextStyle* style_ = nullptr;
  LayoutNodeId node_ = 0;
  Bounds bounds_;
  TextLayout layout_;
};

// A text in the frame being built; the text is copied.
TextElement& text(std::string_view text);
// A text with runs of its own look.
TextElement& styled_text(std::string_view text, std::span<const TextRun> runs);

}  // namespace toolkit
