#pragma once

#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/scene/display_list.h"

// Paths turned into triangles on the CPU: three points per triangle, in the path's
// coordinates multiplied by `scale`.
namespace toolkit::gl {

// The outlines of a path as polylines, curves flattened to within `tolerance`.
struct Contour {
  std::vector<Point> points;
  bool closed = false;
};
std::vector<Contour> flatten_path(const std::vector<PathVerb>& verbs, float scale,
                                  float tolerance = 0.25f);

// The inside of each contour (each one on its own: a contour inside another is drawn
// over it, not cut out of it). Contours that cross themselves are filled as far as ear
// clipping finds ears.
std::vector<Point> fill_triangles(const std::vector<PathVerb>& verbs, float scale);

// A line of `style.width` (times scale) along each contour, with mitred joins up to
// the miter limit and bevelled ones beyond it.
std::vector<Point> stroke_triangles(const std::vector<PathVerb>& verbs, StrokeStyle style,
                                    float scale);

}  // namespace toolkit::gl
