#include "toolkit/scene/item_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/overloaded.h"
#include "toolkit/scene/rect_ops.h"

namespace toolkit {
namespace {

using rect_ops::inflated;

// No metrics at hand: a glyph is taken to reach an em to the left of its origin, two to
// the right, one and a half above its baseline and one below (wide and slanted glyphs,
// colour emoji, accents stacked on Vietnamese capitals).
Bounds glyph_box(const Glyph& glyph, float font_size) {
  return {{glyph.origin.x - font_size, glyph.origin.y - 1.5f * font_size},
          {3 * font_size, 2.5f * font_size}};
}

Bounds run_box(const GlyphRunItem& run) {
  Bounds box;
  for (const Glyph& glyph : run.glyphs)
    box = rect_ops::union_of(box, glyph_box(glyph, run.font_size));
  return box;
}

Bounds shadow_box(const ShadowItem& shadow) {
  if (shadow.inset) return shadow.bounds;
  Bounds shape = inflated(shadow.bounds, std::max(0.0f, shadow.spread));
  shape.origin.x += shadow.offset.x;
  shape.origin.y += shadow.offset.y;
  // The blur reaches three deviations (half the blur each) past the shape.
  return inflated(shape, 1.5f * std::max(0.0f, shadow.blur));
}

Bounds svg_box(const SvgItem& svg) {
  const Transform& t = svg.transform;
  float width = svg.bounds.size.width * std::abs(t.scale.x);
  float height = svg.bounds.size.height * std::abs(t.scale.y);
  if (t.rotation != 0) width = height = std::hypot(width, height);
  Point centre{svg.bounds.origin.x + svg.bounds.size.width / 2 + t.translation.x,
               svg.bounds.origin.y + svg.bounds.size.height / 2 + t.translation.y};
  return {{centre.x - width / 2, centre.y - height / 2}, {width, height}};
}

Bounds path_box(const PathItem& path) {
  if (path.verbs.empty()) return {};
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  auto take = [&](Point p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  };
  for (const PathVerb& verb : path.verbs) {
    take(verb.to);
    if (verb.kind == PathVerb::Kind::QuadTo) take(verb.control);
  }
  // A miter join reaches up to the miter limit times half the width past its point.
  float reach = path.stroke ? path.stroke->width / 2 * std::max(1.0f, path.stroke->miter_limit) : 0;
  return inflated({{x0, y0}, {x1 - x0, y1 - y0}}, reach);
}

}  // namespace

std::optional<Bounds> painted_bounds(const DisplayItem& item) {
  using Box = std::optional<Bounds>;
  return std::visit(kestrov_kernel::overloaded{
                        [](const QuadItem& it) -> Box { return it.bounds; },
                        [](const ShadowItem& it) -> Box { return shadow_box(it); },
                        [](const GlyphRunItem& it) -> Box { return run_box(it); },
                        [](const UnderlineItem& it) -> Box {
                          return Bounds{it.origin, {it.width, std::max(1.0f, it.thickness)}};
                        },
                        [](const ImageItem& it) -> Box { return it.bounds; },
                        [](const SvgItem& it) -> Box { return svg_box(it); },
                        [](const PathItem& it) -> Box { return path_box(it); },
                        [](const PushClipItem&) -> Box { return std::nullopt; },
                        [](const PopClipItem&) -> Box { return std::nullopt; },
                        [](const PushOpacityItem&) -> Box { return std::nullopt; },
                        [](const PopOpacityItem&) -> Box { return std::nullopt; },
                    },
                    item);
}

}  // namespace toolkit
