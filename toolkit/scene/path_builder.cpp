#include "toolkit/scene/path_builder.h"

#include <cmath>

namespace toolkit {

namespace {
bool finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

PathBuilder& PathBuilder::move_to(Point to) {
  verbs_.push_back({PathVerb::Kind::MoveTo, to, {}});
  return *this;
}

PathBuilder& PathBuilder::line_to(Point to) {
  verbs_.push_back({PathVerb::Kind::LineTo, to, {}});
  return *this;
}

PathBuilder& PathBuilder::quad_to(Point control, Point to) {
  verbs_.push_back({PathVerb::Kind::QuadTo, to, control});
  return *this;
}

PathBuilder& PathBuilder::close() {
  verbs_.push_back({PathVerb::Kind::Close, {}, {}});
  return *this;
}

std::expected<PathItem, PathError> PathBuilder::build(Hsla color) const {
  bool started = false;
  bool has_segment = false;
  for (const PathVerb& verb : verbs_) {
    if (verb.kind == PathVerb::Kind::Close) continue;
    if (!finite(verb.to) || (verb.kind == PathVerb::Kind::QuadTo && !finite(verb.control))) {
      return std::unexpected(PathError{"the path has a point that is not a finite number"});
    }
    if (verb.kind == PathVerb::Kind::MoveTo) {
      started = true;
    } else if (!started) {
      return std::unexpected(PathError{"the path draws a segment before its first move"});
    } else {
      has_segment = true;
    }
  }
  if (!has_segment) return std::unexpected(PathError{"the path has no segment to draw"});
  return PathItem{verbs_, color, std::nullopt};
}

std::expected<PathItem, PathError> PathBuilder::fill(Hsla color) const {
  return build(color);
}

std::expected<PathItem, PathError> PathBuilder::stroke(Hsla color, StrokeStyle style) const {
  auto path = build(color);
  if (path) path->stroke = style;
  return path;
}

}  // namespace toolkit
