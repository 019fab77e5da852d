#include "toolkit/platform_sdl/window_edges.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

TEST(WindowEdges, EdgesAndCornersOfAFramelessWindowResizeIt) {
  constexpr Size size{800, 600};
  const std::pair<Point, std::optional<WindowArea>> cases[] = {
      {{400, 300}, std::nullopt},
      {{400, 6}, std::nullopt},
      {{400, 5}, WindowArea::resize_top},
      {{400, 0}, WindowArea::resize_top},
      {{400, 594}, WindowArea::resize_bottom},
      {{0, 300}, WindowArea::resize_left},
      {{799, 300}, WindowArea::resize_right},
      {{2, 2}, WindowArea::resize_top_left},
      // Corners reach along both sides.
      {{15, 1}, WindowArea::resize_top_left},
      {{1, 15}, WindowArea::resize_top_left},
      {{16, 1}, WindowArea::resize_top},
      {{790, 3}, WindowArea::resize_top_right},
      {{3, 590}, WindowArea::resize_bottom_left},
      {{799, 599}, WindowArea::resize_bottom_right},
      {{796, 586}, WindowArea::resize_bottom_right},
      // Outside the window.
      {{-1, 300}, std::nullopt},
      {{800, 300}, std::nullopt},
  };
  for (const auto& [point, area] : cases) {
    EXPECT_EQ(resize_area(point, size), area) << point.x << "," << point.y;
  }
}

}  // namespace
}  // namespace toolkit::sdl
