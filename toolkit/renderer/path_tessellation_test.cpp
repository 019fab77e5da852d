#include "toolkit/renderer/path_tessellation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/scene/path_builder.h"

namespace toolkit::gl {
namespace {

float triangles_area(const std::vector<Point>& t) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    area += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                      (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
            2;
  }
  return area;
}

PathItem fill(PathBuilder builder) {
  return *builder.fill(rgb(0));
}

TEST(PathTessellation, FillsCoverExactlyTheOutlineAtTheScale) {
  struct Case {
    const char* name;
    PathItem path;
    float scale;
    float area;
  };
  // An L shape has a reflex corner that a fan from the first point would get wrong.
  PathItem l_shape = fill(PathBuilder()
                              .move_to({0, 0})
                              .line_to({10, 0})
                              .line_to({10, 4})
                              .line_to({4, 4})
                              .line_to({4, 10})
                              .line_to({0, 10})
                              .close());
  PathItem clockwise_square =
      fill(PathBuilder().move_to({0, 0}).line_to({0, 5}).line_to({5, 5}).line_to({5, 0}).close());
  PathItem unclosed_triangle = fill(PathBuilder().move_to({0, 0}).line_to({6, 0}).line_to({0, 6}));
  PathItem two_squares = fill(PathBuilder()
                                  .move_to({0, 0})
                                  .line_to({2, 0})
                                  .line_to({2, 2})
                                  .line_to({0, 2})
                                  .close()
                                  .move_to({5, 5})
                                  .line_to({8, 5})
                                  .line_to({8, 8})
                                  .line_to({5, 8})
                                  .close());
  // A parabolic segment: two thirds of its 100 × 50 bounding box.
  PathItem parabola = fill(PathBuilder().move_to({0, 0}).quad_to({50, 100}, {100, 0}).close());
  Case cases[] = {
      {"L shape", l_shape, 1, 64},
      {"L shape at scale 2", l_shape, 2, 256},
      {"clockwise square", clockwise_square, 1, 25},
      {"unclosed triangle", unclosed_triangle, 1, 18},
      {"two contours", two_squares, 1, 13},
      {"curve", parabola, 1, 10000.0f / 3},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(triangles_area(fill_triangles(c.path.verbs, c.scale)), c.area, c.area * 0.005f)
        << c.name;
  }
}

TEST(PathTessellation, StrokesHaveTheirWidthAndMitreOnlyWithinTheLimit) {
  // A straight line 10 long, 2 wide.
  auto line = *PathBuilder().move_to({0, 0}).line_to({10, 0}).stroke(rgb(0), {2, 4});
  EXPECT_NEAR(triangles_area(stroke_triangles(line.verbs, *line.stroke, 1)), 20, 0.01);
  EXPECT_NEAR(triangles_area(stroke_triangles(line.verbs, *line.stroke, 2)), 80, 0.01);

  // A right angle: the mitre (ratio √2) stays under a limit of 4 and fills the corner
  // square; with a limit of 1 the corner is bevelled (half that square).
  auto corner =
      *PathBuilder().move_to({0, 0}).line_to({10, 0}).line_to({10, 10}).stroke(rgb(0), {2, 4});
  float mitred = triangles_area(stroke_triangles(corner.verbs, {2, 4}, 1));
  float bevelled = triangles_area(stroke_triangles(corner.verbs, {2, 1}, 1));
  EXPECT_NEAR(mitred - bevelled, 0.5f, 0.01);
  EXPECT_NEAR(mitred, 20 + 20 + 0.5f + 0.5f, 0.01);  // segments + bevel + mitre tip

  // Nothing to stroke: no width, or a single point.
  EXPECT_TRUE(stroke_triangles(line.verbs, {0, 4}, 1).empty());
  EXPECT_TRUE(stroke_triangles({{PathVerb::Kind::MoveTo, {1, 1}, {}}}, {2, 4}, 1).empty());
}

}  // namespace
}  // namespace toolkit::gl
