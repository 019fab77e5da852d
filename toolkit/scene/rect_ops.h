#pragma once

#include <algorithm>

#include "toolkit/geometry.h"

// Rectangle arithmetic for the scene's damage: boxes given as origin and size.
namespace toolkit::rect_ops {

inline bool is_empty(const Bounds& b) {
  return !(b.size.width > 0) || !(b.size.height > 0);
}

inline float right(const Bounds& b) {
  return b.origin.x + b.size.width;
}
inline float bottom(const Bounds& b) {
  return b.origin.y + b.size.height;
}

inline float area(const Bounds& b) {
  return is_empty(b) ? 0 : b.size.width * b.size.height;
}

// Empty (of size 0) when they do not meet.
inline Bounds intersection(const Bounds& a, const Bounds& b) {
  float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
  float x1 = std::min(right(a), right(b)), y1 = std::min(bottom(a), bottom(b));
  return {{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

// The smallest box holding both; an empty one adds nothing.
inline Bounds union_of(const Bounds& a, const Bounds& b) {
  if (is_empty(a)) return b;
  if (is_empty(b)) return a;
  float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
  float x1 = std::max(right(a), right(b)), y1 = std::max(bottom(a), bottom(b));
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

inline Bounds inflated(const Bounds& b, float by) {
  return {{b.origin.x - by, b.origin.y - by}, {b.size.width + 2 * by, b.size.height + 2 * by}};
}

}  // namespace toolkit::rect_ops
