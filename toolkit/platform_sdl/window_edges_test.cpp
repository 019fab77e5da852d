#include "toolkit/platform_sdl/window_edges.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

TEST(WindowEdges, EdgesAndCornersOfAFramelessWindowResizeIt) {
  constexpr Size size{800, 600};
  const std::pair<Point, std::optional<WindowArea>> cases[] = {
      {{400, 300}, std::nullopt},
      {{400, 6}, std::nullopt},
      {{400, 5}, WindowArea::ResizeTop},
      {{400, 0}, WindowArea::ResizeTop},
      {{400, 594}, WindowArea::ResizeBottom},
      {{0, 300}, WindowArea::ResizeLeft},
      {{799, 300}, WindowArea::ResizeRight},
      {{2, 2}, WindowArea::ResizeTopLeft},
      // Corners reach along both sides.
      {{15, 1}, WindowArea::ResizeTopLeft},
      {{1, 15}, WindowArea::ResizeTopLeft},
      {{16, 1}, WindowArea::ResizeTop},
      {{790, 3}, WindowArea::ResizeTopRight},
      {{3, 590}, WindowArea::ResizeBottomLeft},
      {{799, 599}, WindowArea::ResizeBottomRight},
      {{796, 586}, WindowArea::ResizeBottomRight},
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
