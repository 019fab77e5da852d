#include "toolkit/element/element.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit {

FrameContext::FrameContext(Window& window, App& app, TextSystem& text_system, LayoutTree& layout,
                           DisplayList& display_list, ElementStateStore& states,
                           std::vector<ElementRecord>& records,
                           std::deque<ResolvedTextStyle>& text_styles,
                           FrameInteraction& interaction, const PointerState& pointer,
                           float rem_size)
    : window_(window),
      app_(app),
      text_system_(text_system),
      layout_(layout),
      display_list_(display_list),
      states_(states),
      records_(records),
      text_styles_(text_styles),
      interaction_(interaction),
      pointer_(pointer),
      rem_size_(rem_size) {
  text_styles_.push_back(ResolvedTextStyle::root(rem_size));
  text_style_stack_.push_back(&text_styles_.back());
}

LayoutNodeId request_empty_layout(FrameContext& cx) {
  LayoutStyle nothing;
  nothing.display = Display::None;
  return cx.layout().add(nothing);
}

void FrameContext::push_text_style(const TextStyleRefinement& refinement) {
  if (refinement.is_empty()) {
    text_style_stack_.push_back(text_style_stack_.back());
    return;
  }
  text_styles_.push_back(text_style_stack_.back()->refined(refinement, rem_size_));
  text_style_stack_.push_back(&text_styles_.back());
}

void FrameContext::pop_text_style() {
  text_style_stack_.pop_back();
}

std::string_view FrameContext::push_id(const ElementId& id) {
  id_path_lengths_.push_back(id_path_.size());
  if (!id_path_.empty()) id_path_ += '/';
  id.append_to(id_path_);
  return frame_arena().copy(id_path_);
}

void FrameContext::pop_id() {
  id_path_.resize(id_path_lengths_.back());
  id_path_lengths_.pop_back();
}

void FrameContext::enter_scope(std::string_view path, const ResolvedTextStyle* text_style) {
  scopes_.push_back(std::exchange(id_path_, std::string(path)));
  text_style_stack_.push_back(text_style);
}

void FrameContext::leave_scope() {
  id_path_ = std::move(scopes_.back());
  scopes_.pop_back();
  text_style_stack_.pop_back();
}

void FrameContext::open_record(const ElementId& id, std::string_view path, Bounds bounds,
                               const Style& style, const ResolvedTextStyle& text_style,
                               const Accessibility& accessibility) {
  records_.push_back({id, std::string(path), bounds, style, text_style, {}, accessibility});
  open_records_.push_back(records_.size() - 1);
}

void FrameContext::close_record() {
  open_records_.pop_back();
}

void FrameContext::record_text(std::string_view text) {
  for (std::size_t index : open_records_) records_[index].text += text;
}

void FrameContext::push_group(std::string_view name, std::string_view path) {
  groups_.emplace_back(name, path);
}

void FrameContext::pop_group() {
  groups_.pop_back();
}

std::optional<std::string_view> FrameContext::group_path(std::string_view name) const {
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

Bounds FrameContext::visible_part(Bounds b) const {
  if (clips_.empty()) return b;
  const Bounds& clip = clips_.back();
  float left = std::max(b.origin.x, clip.origin.x);
  float top = std::max(b.origin.y, clip.origin.y);
  float right = std::min(b.origin.x + b.size.width, clip.origin.x + clip.size.width);
  float bottom = std::min(b.origin.y + b.size.height, clip.origin.y + clip.size.height);
  return {{left, top}, {std::max(0.0f, right - left), std::max(0.0f, bottom - top)}};
}

void FrameContext::push_clip(Bounds bounds) {
  clips_.push_back(visible_part(bounds));
}

void FrameContext::pop_clip() {
  clips_.pop_back();
}

void FrameContext::paint_text(Point origin, std::string_view text, const ResolvedTextStyle& style) {
  auto shaped = text_system_.shape(text, style.text.font, style.text.font_size);
  paint_text_line(display_list_, *shaped, origin, text_system_.line_height(style.text), 0, style);
}

Font TextRun::font_over(const Font& base) const {
  Font font = base;
  if (font_family) font.family = *font_family;
  if (font_weight) font.weight = *font_weight;
  if (italic) font.italic = *italic;
  return font;
}

namespace {

struct RunLook {
  Hsla color;
  std::optional<Hsla> background;
  bool underline;
  bool strikethrough;
  bool synthetic_italic = false;
  friend bool operator==(const RunLook&, const RunLook&) = default;
};

RunLook look_at(std::size_t byte, const ResolvedTextStyle& style, std::span<const TextRun> runs) {
  RunLook look{style.color, std::nullopt, style.underline, style.strikethrough};
  for (const TextRun& run : runs) {
    if (byte < run.start || byte >= run.end) continue;
    if (run.color) look.color = *run.color;
    if (run.background) look.background = run.background;
    if (run.underline) look.underline = *run.underline;
    if (run.strikethrough) look.strikethrough = *run.strikethrough;
  }
  return look;
}

}  // namespace

void paint_text_line(DisplayList& list, const ShapedLine& line, Point top_left, float line_height,
                     std::size_t line_start, const ResolvedTextStyle& style,
                     std::span<const TextRun> runs) {
  if (line.glyphs.empty()) return;
  // The glyphs sit in the middle of the line box.
  float baseline = top_left.y + (line_height - (line.ascent + line.descent)) / 2 + line.ascent;
  float thickness = std::max(1.0f, std::round(line.font_size / 14));

  // Glyphs are grouped into spans of one look; the "…" a cut line ends with takes the
  // look of the glyph before it.
  struct Span {
    RunLook look;
    std::size_t first;
    std::size_t last;
  };
  std::vector<Span> spans;
  for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
    const ShapedGlyph& glyph = line.glyphs[i];
    RunLook look = (glyph.index >= line.length && !spans.empty())
                       ? spans.back().look
                       : look_at(line_start + glyph.index, style, runs);
    look.synthetic_italic = glyph.synthetic_italic;
    if (spans.empty() || spans.back().look != look) {
      spans.push_back({look, i, i});
    } else {
      spans.back().last = i;
    }
  }

  for (const Span& span : spans) {
    const ShapedGlyph& first = line.glyphs[span.first];
    const ShapedGlyph& last = line.glyphs[span.last];
    float left = top_left.x + first.x;
    float width = last.x + last.advance - first.x;
    if (span.look.background) {
      list.push(
          QuadItem{{{left, top_left.y}, {width, line_height}}, Fill{*span.look.background, {}}});
    }
    GlyphRunItem run{line.font_size, span.look.color, {}, span.look.synthetic_italic};
    run.glyphs.reserve(span.last - span.first + 1);
    for (std::size_t i = span.first; i <= span.last; ++i) {
      const ShapedGlyph& glyph = line.glyphs[i];
      run.glyphs.push_back({glyph.font,
                            glyph.id,
                            {top_left.x + glyph.x + glyph.x_offset, baseline + glyph.y_offset}});
    }
    list.push(std::move(run));
    if (span.look.underline) {
      list.push(
          UnderlineItem{{left, baseline + thickness}, width, thickness, span.look.color, false});
    }
    if (span.look.strikethrough) {
      list.push(UnderlineItem{
          {left, baseline - line.ascent * 0.3f}, width, thickness, span.look.color, true});
    }
  }
}

}  // namespace toolkit
