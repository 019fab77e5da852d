#pragma once

#include <algorithm>
#include <vector>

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

// The parts of `a` outside `b`: up to four boxes (the rows above and below `b`, then the
// columns beside it).
inline std::vector<Bounds> minus(const Bounds& a, const Bounds& b) {
  Bounds inside = intersection(a, b);
  if (is_empty(inside)) return is_empty(a) ? std::vector<Bounds>{} : std::vector<Bounds>{a};
  std::vector<Bounds> parts{
      {a.origin, {a.size.width, inside.origin.y - a.origin.y}},
      {{a.origin.x, bottom(inside)}, {a.size.width, bottom(a) - bottom(inside)}},
      {{a.origin.x, inside.origin.y}, {inside.origin.x - a.origin.x, inside.size.height}},
      {{right(inside), inside.origin.y}, {right(a) - right(inside), inside.size.height}},
  };
  std::erase_if(parts, [](const Bounds& part) { return is_empty(part); });
  return parts;
}

}  // namespace toolkit::rect_ops
