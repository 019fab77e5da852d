#include "toolkit/renderer/path_tessellation.h"

#include <algorithm>
#include <cmath>

namespace toolkit::gl {
namespace {

Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
Point operator*(Point a, float s) {
  return {a.x * s, a.y * s};
}
float cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}
float length(Point a) {
  return std::hypot(a.x, a.y);
}

float signed_area(const std::vector<Point>& points) {
  float area = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    area += cross(points[i], points[(i + 1) % n]);
  }
  return area / 2;
}

bool inside_triangle(Point p, Point a, Point b, Point c) {
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
  bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(has_neg && has_pos);
}

// Ear clipping of one simple polygon, counter-clockwise in a y-up sense (positive area).
void clip_ears(std::vector<Point> polygon, std::vector<Point>& out) {
  if (signed_area(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  std::vector<std::size_t> index(polygon.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::size_t guard = 0;
  while (index.size() > 3 && guard < index.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < index.size(); ++i) {
      Point a = polygon[index[(i + index.size() - 1) % index.size()]];
      Point b = polygon[index[i]];
      Point c = polygon[index[(i + 1) % index.size()]];
      if (cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (std::size_t j : index) {
        Point p = polygon[j];
        if (p == a || p == b || p == c) continue;
        if (inside_triangle(p, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A polygon with no ear left (it crosses itself): drop a corner and go on.
    if (!clipped) {
      index.erase(index.begin());
      ++guard;
    }
  }
  if (index.size() == 3) {
    out.insert(out.end(), {polygon[index[0]], polygon[index[1]], polygon[index[2]]});
  }
}

void add_quad(std::vector<Point>& out, Point a, Point b, Point c, Point d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<Contour> flatten_path(const std::vector<PathVerb>& verbs, float scale,
                                  float tolerance) {
  std::vector<Contour> contours;
  Point current;
  auto open = [&](Point at) {
    if (contours.empty() || contours.back().closed || contours.back().points.size() > 1 ||
        contours.back().points.empty()) {
      contours.push_back({{at}, false});
    } else {
      contours.back().points = {at};
    }
  };
  for (const PathVerb& verb : verbs) {
    Point to = verb.to * scale;
    switch (verb.kind) {
      case PathVerb::Kind::MoveTo:
        open(to);
        break;
      case PathVerb::Kind::LineTo:
        if (contours.empty() || contours.back().closed) open(current);
        contours.back().points.push_back(to);
        break;
      case PathVerb::Kind::QuadTo: {
        if (contours.empty() || contours.back().closed) open(current);
        Point control = verb.control * scale;
        // Enough segments that each stays within the tolerance of the curve.
        float deviation = length((current - control * 2) + to);
        int steps =
            std::clamp(static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))), 1, 64);
        for (int i = 1; i <= steps; ++i) {
          float t = static_cast<float>(i) / static_cast<float>(steps);
          float u = 1 - t;
          contours.back().points.push_back(current * (u * u) + control * (2 * u * t) +
                                           to * (t * t));
        }
        break;
      }
      case PathVerb::Kind::Close:
        if (!contours.empty() && !contours.back().closed) {
          contours.back().closed = true;
          to = contours.back().points.front();
        } else {
          to = current;
        }
        break;
    }
    current = to;
  }
  std::erase_if(contours, [](const Contour& c) { return c.points.size() < 2; });
  return contours;
}

std::vector<Point> fill_triangles(const std::vector<PathVerb>& verbs, float scale) {
  std::vector<Point> out;
  for (Contour& contour : flatten_path(verbs, scale)) {
    // A fill closes every contour; repeated points would make empty ears.
    std::vector<Point> polygon;
    for (Point p : contour.points) {
      if (polygon.empty() || !(polygon.back() == p)) polygon.push_back(p);
    }
    if (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.pop_back();
    if (polygon.size() >= 3) clip_ears(std::move(polygon), out);
  }
  return out;
}

std::vector<Point> stroke_triangles(const std::vector<PathVerb>& verbs, StrokeStyle style,
                                    float scale) {
  std::vector<Point> out;
  float half = style.width * scale / 2;
  if (!(half > 0)) return out;
  for (const Contour& contour : flatten_path(verbs, scale)) {
    std::vector<Point> points;
    for (Point p : contour.points) {
      if (points.empty() || length(p - points.back()) > 1e-4f) points.push_back(p);
    }
    if (contour.closed && points.size() > 2 && length(points.front() - points.back()) <= 1e-4f)
      points.pop_back();
    std::size_t n = points.size();
    if (n < 2) continue;
    std::size_t segments = contour.closed ? n : n - 1;
    auto normal = [&](std::size_t i) {
      Point d = points[(i + 1) % n] - points[i];
      float len = length(d);
      return Point{-d.y / len * half, d.x / len * half};
    };
    for (std::size_t i = 0; i < segments; ++i) {
      Point a = points[i], b = points[(i + 1) % n], nrm = normal(i);
      add_quad(out, a + nrm, b + nrm, b - nrm, a - nrm);
    }
    // Joins between consecutive segments.
    std::size_t joins = contour.closed ? n : n - 2;
    for (std::size_t j = 0; j < joins; ++j) {
      std::size_t in = contour.closed ? (j + n - 1) % n : j;
      std::size_t at = (in + 1) % n;
      Point n1 = normal(in), n2 = normal(at);
      float turn = cross(points[at] - points[in], points[(at + 1) % n] - points[at]);
      if (std::fabs(turn) < 1e-6f) continue;
      // The outer side of the corner is the one the path turns away from.
      float side = turn > 0 ? -1.0f : 1.0f;
      Point p = points[at], o1 = p + n1 * side, o2 = p + n2 * side;
      out.insert(out.end(), {p, o1, o2});
      Point bisector = (n1 + n2) * 0.5f;
      float blen = length(bisector);
      if (blen < 1e-6f) continue;
      float miter = half * half / blen;  // distance from the point to the miter tip
      if (miter / half <= style.miter_limit) {
        Point tip = p + bisector * (side * miter / blen);
        out.insert(out.end(), {o1, tip, o2});
      }
    }
  }
  return out;
}

}  // namespace toolkit::gl
