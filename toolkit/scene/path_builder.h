#pragma once

#include <expected>
#include <string>
#include <vector>

#include "toolkit/scene/display_list.h"

namespace toolkit {

// Why a path cannot be drawn, naming what is wrong with its outline: "the path draws a
// segment before its first move".
struct PathError {
  std::string text;
  friend bool operator==(const PathError&, const PathError&) = default;
};

// Builds the outline of a path for the display list:
//   auto path = PathBuilder().move_to(a).line_to(b).line_to(c).close().fill(colour);
// Building fails for a path without a segment or with a coordinate that is not finite.
class PathBuilder {
 public:
  PathBuilder& move_to(Point to);
  PathBuilder& line_to(Point to);
  PathBuilder& quad_to(Point control, Point to);
  PathBuilder& close();

  std::expected<PathItem, PathError> fill(Hsla color) const;
  std::expected<PathItem, PathError> stroke(Hsla color, StrokeStyle style) const;

 private:
  std::expected<PathItem, PathError> build(Hsla color) const;
  std::vector<PathVerb> verbs_;
};

}  // namespace toolkit
