#pragma once

#include <expected>
#include <string>
#include <vector>

#include "toolkit/scene/display_list.h"

namespace toolkit {

// Builds the outline of a path for the display list:
//   auto path = PathBuilder().move_to(a).line_to(b).line_to(c).close().fill(colour);
// Building fails for a path without a segment or with a coordinate that is not finite.
class PathBuilder {
 public:
  PathBuilder& move_to(Point to);
  PathBuilder& line_to(Point to);
  PathBuilder& quad_to(Point control, Point to);
  PathBuilder& close();

  std::expected<PathItem, std::string> fill(Hsla color) const;
  std::expected<PathItem, std::string> stroke(Hsla color, StrokeStyle style) const;

 private:
  std::expected<PathItem, std::string> build(Hsla color) const;
  std::vector<PathVerb> verbs_;
};

}  // namespace toolkit
