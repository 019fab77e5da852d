#include "toolkit/element/text_element.h"

namespace toolkit {

TextElement::TextElement(std::string_view text, std::pmr::memory_resource* resource)
    : text_(frame_arena().copy(text)), runs_(resource) {}

TextElement& text(std::string_view text) {
  FrameArena& arena = frame_arena();
  return arena.make<TextElement>(text, arena.resource());
}

TextElement& styled_text(std::string_view text, std::span<const TextRun> runs) {
  TextElement& element = toolkit::text(text);
  for (const TextRun& run : runs) element.run(run);
  return element;
}

TextWrap TextElement::wrap_for(std::optional<float> width) const {
  TextWrap wrap;
  if (style_->truncate) {
    wrap.width = width;
    wrap.max_lines = 1;
    wrap.ellipsis = true;
    return wrap;
  }
  if (style_->wrap) wrap.width = width;
  if (style_->line_clamp > 0) {
    wrap.max_lines = style_->line_clamp;
    wrap.ellipsis = true;
  }
  return wrap;
}

Size TextElement::measure(TextSystem& text_system, const MeasureInput& input) const {
  std::optional<float> width = input.known_width;
  if (!width) {
    switch (input.available_width.kind) {
      case AvailableSpace::Kind::Definite:
        width = input.available_width.value;
        break;
      case AvailableSpace::Kind::MinContent:
        // A cut text may shrink to its "…"; a text kept on one line may not shrink.
        if (style_->truncate) {
          width = text_system.shape("…", style_->text.font, style_->text.font_size)->width;
        } else if (style_->wrap) {
          width = text_system.min_content_width(text_, style_->text, font_runs_);
        }
        break;
      case AvailableSpace::Kind::MaxContent:
        break;
    }
  }
  Size size = text_system.measure(text_, style_->text, wrap_for(width), font_runs_);
  return {input.known_width.value_or(size.width), size.height};
}

LayoutNodeId TextElement::request_layout(FrameContext& cx) {
  style_ = cx.text_style();
  font_runs_.clear();
  for (const TextRun& run : runs_) {
    if (!run.changes_font()) continue;
    font_runs_.push_back({run.start, run.end, run.font_over(style_->text.font)});
  }
  TextSystem* text_system = &cx.text_system();
  node_ = cx.layout().add_leaf(LayoutStyle{}, [this, text_system](const MeasureInput& input) {
    return measure(*text_system, input);
  });
  return node_;
}

void TextElement::prepaint(FrameContext& cx, Point parent_origin) {
  const NodeLayout& node = cx.layout().layout(node_);
  bounds_ = {{parent_origin.x + node.origin.x, parent_origin.y + node.origin.y}, node.size};
  layout_ = cx.text_system().layout(text_, style_->text, wrap_for(bounds_.size.width), font_runs_);
  cx.record_text(text_);
}

void TextElement::paint(FrameContext& cx) {
  float y = bounds_.origin.y;
  for (const TextLine& line : layout_.lines) {
    float x = bounds_.origin.x;
    float room = bounds_.size.width - line.shaped.width;
    if (style_->align == TextAlign::Center) x += room / 2;
    if (style_->align == TextAlign::Right) x += room;
    paint_text_line(cx.display_list(), line.shaped, {x, y}, layout_.line_height, line.start,
                    *style_, runs_);
    y += layout_.line_height;
  }
}

}  // namespace toolkit
