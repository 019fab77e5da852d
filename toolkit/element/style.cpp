#include "toolkit/element/style.h"

#include <algorithm>

namespace toolkit {

bool TextStyleRefinement::is_empty() const {
  return *this == TextStyleRefinement{};
}

ResolvedTextStyle ResolvedTextStyle::root(float rem_size) {
  ResolvedTextStyle style;
  style.text.font_size = rem_size;
  return style;
}

ResolvedTextStyle ResolvedTextStyle::refined(const TextStyleRefinement& r, float rem_size) const {
  ResolvedTextStyle out = *this;
  if (r.color) out.color = *r.color;
  if (r.font_family) out.text.font.family = *r.font_family;
  if (r.font_weight) out.text.font.weight = *r.font_weight;
  if (r.italic) out.text.font.italic = *r.italic;
  if (r.font_features) out.text.font.features = *r.font_features;
  if (r.font_size) out.text.font_size = r.font_size->resolve_or_zero(text.font_size, rem_size);
  if (r.line_height) {
    out.line_height_factor =
        r.line_height->unit == Length::Unit::Percent ? r.line_height->value / 100 : 0;
    out.text.line_height = r.line_height->resolve_or_zero(out.text.font_size, rem_size);
  } else if (r.font_size && out.line_height_factor > 0) {
    out.text.line_height = out.text.font_size * out.line_height_factor;
  }
  if (r.underline) out.underline = *r.underline;
  if (r.strikethrough) out.strikethrough = *r.strikethrough;
  if (r.align) out.align = *r.align;
  if (r.wrap) out.wrap = *r.wrap;
  if (r.truncate) out.truncate = *r.truncate;
  if (r.line_clamp) out.line_clamp = *r.line_clamp;
  return out;
}

Corners<float> Style::resolved_radii(Size size, float rem_size) const {
  // Radii never exceed half the shorter side (9999 px makes a pill).
  float limit = std::min(size.width, size.height) / 2;
  auto resolve = [&](const Length& length) {
    return std::clamp(length.resolve_or_zero(std::min(size.width, size.height), rem_size), 0.0f,
                      std::max(limit, 0.0f));
  };
  return {resolve(corner_radii.top_left), resolve(corner_radii.top_right),
          resolve(corner_radii.bottom_right), resolve(corner_radii.bottom_left)};
}

bool Style::paints_box() const {
  const Edges<float>& b = layout.border;
  bool border =
      (b.top > 0 || b.right > 0 || b.bottom > 0 || b.left > 0) && !border_color.is_transparent();
  return border || (background && background->is_visible());
}

}  // namespace toolkit
