// Where drawing stops: nested rounded clips and the edges of paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/renderer/renderer_scene_fixture.h"
#include "toolkit/scene/path_builder.h"

namespace toolkit::gl {
namespace {

using namespace scene_test;

struct RoundedClip {
  Bounds bounds;
  float radius;
};

// Signed distance from `p` to a box with rounded corners; negative inside.
float distance_to(Point p, const RoundedClip& clip) {
  float hw = clip.bounds.size.width / 2, hh = clip.bounds.size.height / 2;
  float r = std::min({clip.radius, hw, hh});
  float qx = std::abs(p.x - (clip.bounds.origin.x + hw)) - hw + r;
  float qy = std::abs(p.y - (clip.bounds.origin.y + hh)) - hh + r;
  return std::min(std::max(qx, qy), 0.0f) + std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) - r;
}

// Each group of clips is nested in the order given and filled with red. A pixel shows
// red exactly when it is inside every clip of its group (pixels within a pixel of an
// edge are left out: they are smoothed).
TEST_F(RendererScenes, NestedRoundedClipsCutWhereEveryClipCuts) {
  const std::vector<std::vector<RoundedClip>> groups = {
      // A square clip across a rounded clip's corner: the corner stays round, the
      // square clip's own corner inside stays square.
      {{{{10, 10}, {100, 100}}, 30}, {{{0, 0}, {60, 60}}, 0}},
      // A slightly rounded clip inside a much rounder one, sharing its corner.
      {{{{130, 10}, {100, 100}}, 40}, {{{130, 10}, {60, 60}}, 6}},
      // Three rounded clips, each cutting into what the others leave.
      {{{{10, 112}, {120, 44}}, 20}, {{{70, 112}, {120, 44}}, 20}, {{{76, 114}, {50, 40}}, 10}},
  };
  DisplayList list;
  for (const auto& group : groups) {
    for (const RoundedClip& clip : group) {
      list.push(PushClipItem{clip.bounds, Corners<float>::all(clip.radius)});
    }
    list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xff0000), {}}});
    for (std::size_t i = 0; i < group.size(); ++i) list.push(PopClipItem{});
  }
  RgbaImage image = draw(list);
  expect_matches_reference(image, "nested_rounded_clips");

  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      Point centre{x + 0.5f, y + 0.5f};
      bool inside = false, near_edge = false;
      for (const auto& group : groups) {
        float outside_by = -1e9f;
        for (const RoundedClip& clip : group) {
          outside_by = std::max(outside_by, distance_to(centre, clip));
        }
        if (std::abs(outside_by) <= 1) near_edge = true;
        if (outside_by < -1) inside = true;
      }
      if (near_edge) continue;
      RgbaImage::Pixel expected =
          inside ? RgbaImage::Pixel{255, 0, 0, 255} : RgbaImage::Pixel{255, 255, 255, 255};
      if (channel_distance(image.at(x, y), expected) > 3) {
        if (++wrong <= 5) ADD_FAILURE() << pixel_near(image, x, y, expected).message();
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Clips that do not meet show nothing of what they hold, not even a smoothed line where
// one ends and the other starts (a row scrolled just past the edge of its list).
TEST_F(RendererScenes, ClipsThatDoNotMeetShowNothing) {
  DisplayList list;
  list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xffffff), {}}});
  list.push(PushClipItem{{{20, 20}, {200, 60.5f}}, {}});
  list.push(PushClipItem{{{40, 84.5f}, {100, 20}}, {}});
  list.push(QuadItem{{{30, 70}, {120, 40}}, {rgb(0x000000), {}}});
  list.push(PopClipItem{});
  list.push(PopClipItem{});
  RgbaImage image = draw(list);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_TRUE(pixel_near(image, x, y, {255, 255, 255, 255}, 0));
    }
  }
}

// How many pixels of a row are between the path's colour and the background.
int blended_pixels(const RgbaImage& image, int y, int x0, int x1) {
  int blended = 0;
  for (int x = x0; x < x1; ++x) {
    auto r = image.at(x, y).r;
    if (r > 30 && r < 225) ++blended;
  }
  return blended;
}

TEST_F(RendererScenes, PathEdgesAreSmoothAndOverlapsCountOnce) {
  DisplayList list;
  // A slanted edge and a circle-like curve, filled.
  list.push(*PathBuilder().move_to({10, 10}).line_to({90, 10}).line_to({10, 70}).close().fill(
      rgb(0x000000)));
  list.push(*PathBuilder()
                 .move_to({150, 40})
                 .quad_to({150, 10}, {180, 10})
                 .quad_to({210, 10}, {210, 40})
                 .quad_to({210, 70}, {180, 70})
                 .quad_to({150, 70}, {150, 40})
                 .close()
                 .fill(rgb(0x000000)));
  // Two strokes of one translucent path crossing each other.
  list.push(*PathBuilder()
                 .move_to({20, 90})
                 .line_to({120, 150})
                 .move_to({20, 150})
                 .line_to({120, 90})
                 .stroke(rgba(0x000000, 0.5f), {8, 4}));
  RgbaImage image = draw(list);
  expect_matches_reference(image, "path_edges");

  // Along the slanted edge most rows have a pixel in between black and white; inside
  // and outside stay solid.
  int smoothed_rows = 0;
  for (int y = 15; y < 65; ++y) smoothed_rows += blended_pixels(image, y, 10, 95) > 0;
  EXPECT_GT(smoothed_rows, 40);
  EXPECT_TRUE(pixel_near(image, 25, 20, {0, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 80, 60, {255, 255, 255, 255}));
  int curve_rows = 0;
  for (int y = 14; y < 66; ++y) curve_rows += blended_pixels(image, y, 140, 220) >= 2;
  EXPECT_GT(curve_rows, 25);

  // Where the strokes cross they are no darker than elsewhere along them.
  auto crossing = image.at(70, 120), along = image.at(45, 105);
  EXPECT_NEAR(along.r, 128, 6);
  EXPECT_NEAR(crossing.r, along.r, 6);
}

// A long clipped list scrolled far: what lies outside the clip or the window costs no
// instances, and what is inside still shows.
TEST_F(RendererScenes, WhatTheClipHidesIsLeftOut) {
  DisplayList list;
  list.push(PushClipItem{{{20, 20}, {200, 40}}, {}});
  for (int row = 0; row < 200; ++row) {
    float y = -2000.0f + 20.0f * static_cast<float>(row);
    list.push(QuadItem{{{20, y}, {200, 20}}, {rgb(row % 2 ? 0xdddddd : 0xbbbbbb), {}}});
    list.push(run("Dòng " + std::to_string(row), Font{"Inter"}, 13, {24, y + 15}, rgb(0x000000)));
  }
  list.push(PopClipItem{});
  list.push(QuadItem{{{300, 10}, {20, 20}}, {rgb(0xff0000), {}}});  // beyond the window
  RgbaImage image = draw(list);
  // Only rows 101 and 102 (y from 20 to 60) are in the clip, and the text of row 100
  // reaches into it.
  EXPECT_LT(renderer->last_frame().instances, 3u * 12);
  EXPECT_TRUE(pixel_near(image, 200, 30, {0xdd, 0xdd, 0xdd, 255}));
  EXPECT_TRUE(pixel_near(image, 200, 50, {0xbb, 0xbb, 0xbb, 255}));
  EXPECT_LT(ink_bounds(image).origin.y, 40);
  EXPECT_TRUE(pixel_near(image, 200, 70, {255, 255, 255, 255}));
}

// Italic text in a face without an italic leans: the top of an "l" stands to the right of
// its foot, and the slanted glyph is kept apart from the upright one in the cache.
TEST_F(RendererScenes, ItalicWithoutAnItalicFaceIsDrawnLeaning) {
  auto lean = [&](bool slanted) {
    GlyphRunItem item = run("l", Font{}, 96, {100, 130}, LIGHT.text);
    item.synthetic_italic = slanted;
    DisplayList list;
    list.push(item);
    RgbaImage image = draw(list);
    Bounds ink = ink_bounds(image);
    // Mean x of the ink in a row near the top and one near the foot.
    auto centre = [&](int y) {
      float sum = 0, count = 0;
      for (int x = 0; x < image.width; ++x) {
        if (image.at(x, y).r < 128) sum += static_cast<float>(x), ++count;
      }
      return count > 0 ? sum / count : -1;
    };
    int top = static_cast<int>(ink.origin.y) + 4;
    int foot = static_cast<int>(ink.origin.y + ink.size.height) - 4;
    return centre(top) - centre(foot);
  };
  EXPECT_NEAR(lean(false), 0, 1);
  EXPECT_GT(lean(true), 8);
  EXPECT_NEAR(lean(false), 0, 1);
}

}  // namespace
}  // namespace toolkit::gl
