#include "app/kit/motion_widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/motion.h"
#include "app/kit/palette.h"
#include "toolkit/scene/display_list.h"

namespace kestrov_ide::kit {
namespace {

using toolkit::Hsla;
using toolkit::px;
using widgets::ThemeMode;

// Holds the motion clock at a reading and sets `animations_paused`, for one test.
class Motion {
 public:
  Motion(double seconds, bool paused) : paused_(animations_paused.exchange(paused)) {
    fix_motion_clock(seconds);
    animation_drawn = false;
  }
  ~Motion() {
    fix_motion_clock(std::nullopt);
    animations_paused.store(paused_);
    animation_drawn = false;
  }
  Motion(const Motion&) = delete;
  Motion& operator=(const Motion&) = delete;

 private:
  bool paused_;
};

class MotionWidgetsTest : public testing::BuilderTest {};

TEST_F(MotionWidgetsTest, LiveDotHaloGlowsFromDimWhileMovingAndRestsAtAFifth) {
  const Hsla red = rgb_to_hsla(0xF87171);
  struct Case {
    double seconds;
    bool paused;
    float halo;
  } cases[] = {{0, false, 0.10f}, {0.8, false, 0.36f}, {0.4, false, 0.23f}, {0.8, true, 0.20f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Motion motion(c.seconds, c.paused);
    draw(ThemeMode::Dark,
         [&](toolkit::App&) -> toolkit::AnyElement { return live_dot(red).id("dot"); });
    const toolkit::Bounds dot = bounds("dot");
    EXPECT_EQ(dot.size.width, 14);
    EXPECT_EQ(dot.size.height, 14);
    std::vector<const toolkit::QuadItem*> halo, core;
    for (const toolkit::QuadItem* q : all<toolkit::QuadItem>()) {
      if (q->bounds.size.width == 12) halo.push_back(q);
      if (q->bounds.size.width == 6) core.push_back(q);
    }
    ASSERT_EQ(halo.size(), 1u);
    ASSERT_EQ(core.size(), 1u);
    EXPECT_NEAR(halo[0]->background.color.a, c.halo, 1e-5);
    EXPECT_EQ(core[0]->background.color, red);
    // Both centred in the dot's box.
    EXPECT_EQ(halo[0]->bounds.origin.x, dot.origin.x + 1);
    EXPECT_EQ(core[0]->bounds.origin.y, dot.origin.y + 4);
    EXPECT_EQ(animation_drawn.load(), !c.paused);
  }
}

TEST(SkeletonOpacity, PeaksEarlierByItsOffsetAndRestsAtFiveEighths) {
  // Offsets 0.06 and 0.12 of a 1.5-s cycle: brightest 0.09 s and 0.18 s before offset 0,
  // which is brightest at 0 and 1.5 s.
  for (auto [offset, peak] : {std::pair{0.0f, 1.5}, {0.06f, 1.41}, {0.12f, 1.32}}) {
    SCOPED_TRACE(offset);
    Motion at_peak(peak, false);
    EXPECT_NEAR(skeleton_opacity(offset), 0.90f, 1e-5);
    fix_motion_clock(peak - 0.75);
    EXPECT_NEAR(skeleton_opacity(offset), 0.35f, 1e-5);
  }
  Motion still(0.3, true);
  EXPECT_EQ(skeleton_opacity(0.5f), 0.625f);
  EXPECT_FALSE(animation_drawn.load()) << "a still block asks for no frame";
}

TEST_F(MotionWidgetsTest, SkeletonBlockIsTheSubtleSurfaceAtItsSizeAndRadius) {
  Motion motion(0, false);
  for (auto mode : testing::MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return skeleton_block(120, 10, 4, 0, app).id("block");
    });
    const toolkit::QuadItem& block = quad("block");
    EXPECT_EQ(block.bounds.size, (toolkit::Size{120, 10}));
    EXPECT_EQ(block.corner_radii.top_left, 4);
    EXPECT_EQ(block.background.color, rgb_to_hsla(mode == ThemeMode::Dark ? 0x1F2125 : 0xF4F4F5));
    EXPECT_NEAR(element("block").style.opacity, 0.9f, 1e-5);
  }
}

TEST(Breathe, SwingsBetweenFullAndFiftyFivePercentAndLeavesStillElementsAlone) {
  for (auto [seconds, opacity] : {std::pair{0.0, 1.0f}, {0.9, 0.55f}, {0.45, 0.775f}}) {
    Motion motion(seconds, false);
    EXPECT_NEAR(breathe_opacity(), opacity, 1e-5) << seconds;
    EXPECT_TRUE(animation_drawn.load());
  }
  Motion still(0.9, true);
  EXPECT_EQ(breathe_opacity(), 1);
  EXPECT_FALSE(animation_drawn.load());
}

TEST(SparklePoints, StartStraightUpAndUseHalfTheSmallerSide) {
  const toolkit::Bounds wide{{10, 20}, {40, 20}};  // centre (30, 30), outer radius 10
  auto still = sparkle_points(wide, 0.5f, 0);
  EXPECT_NEAR(still[0].x, 30, 1e-4);
  EXPECT_NEAR(still[0].y, 20, 1e-4) << "the first point is straight up";
  EXPECT_NEAR(still[2].x, 40, 1e-4) << "then clockwise to the right";
  EXPECT_NEAR(still[2].y, 30, 1e-4);
  // The waist of a half-pinched star is 0.29 of the outer radius.
  EXPECT_NEAR(std::hypot(still[1].x - 30, still[1].y - 30), 2.9, 1e-4);
  EXPECT_NEAR(std::hypot(still[7].x - 30, still[7].y - 30), 2.9, 1e-4);

  auto quarter = sparkle_points(wide, 1, 0.25f);
  EXPECT_NEAR(quarter[0].x, 40, 1e-4) << "a quarter turn points right";
  EXPECT_NEAR(quarter[0].y, 30, 1e-4);
  EXPECT_NEAR(std::hypot(quarter[3].x - 30, quarter[3].y - 30), 3.8, 1e-4);
}

TEST_F(MotionWidgetsTest, SparklePaintsOneClosedStarInItsBox) {
  Motion motion(1.2, false);  // half of the 2.4-s pinch: fully pinched; a fifth of a turn
  const Hsla brand = rgb_to_hsla(0x3B5BFD);
  draw(ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
    return toolkit::div().id("box").child(sparkle_icon(brand, 13.5f));
  });
  auto paths = all<toolkit::PathItem>();
  ASSERT_EQ(paths.size(), 1u);
  const toolkit::PathItem& star = *paths[0];
  EXPECT_EQ(star.color, brand);
  EXPECT_FALSE(star.stroke);
  ASSERT_EQ(star.verbs.size(), 9u);
  EXPECT_EQ(star.verbs.front().kind, toolkit::PathVerb::Kind::MoveTo);
  EXPECT_EQ(star.verbs.back().kind, toolkit::PathVerb::Kind::Close);
  const toolkit::Bounds box = bounds("box");
  EXPECT_EQ(box.size.width, 13.5f);
  auto expected = sparkle_points({box.origin, {13.5f, 13.5f}}, 1, 0.2f);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_NEAR(star.verbs[k].to.x, expected[k].x, 1e-4) << k;
    EXPECT_NEAR(star.verbs[k].to.y, expected[k].y, 1e-4) << k;
  }
}

TEST(ShimmerRuns, StepOverCharactersNotBytesInFewRuns) {
  const Hsla base = rgb_to_hsla(0x09090B).fade(0.5f);
  const Hsla high = rgb_to_hsla(0x09090B);
  // "Đang tải" is 8 characters in 11 bytes; at phase 0.5 the band stands at
  // (8 + 8) × 0.5 − 4 = 4, on the space.
  const std::string text = "Đang tải";
  auto runs = shimmer_runs(text, base, high, 0.5);
  // Strengths by character: 0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25 (exact sixths after
  // rounding: 0, 2/6, 3/6, 5/6, 1, 5/6, 3/6, 2/6), so no two neighbours share a run.
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(runs[0].start, 0u);
  EXPECT_EQ(runs[0].end, 2u) << "Đ is two bytes, one step";
  EXPECT_EQ(runs[6].start, 7u);
  EXPECT_EQ(runs[6].end, 10u) << "ả is three bytes, one step";
  EXPECT_EQ(runs[7].end, text.size());
  EXPECT_EQ(*runs[4].color, mix_colors(base, high, 1));
  EXPECT_EQ(*runs[2].color, *runs[6].color) << "equal distances, equal colours";

  // The band before the text: every character at the base, one run.
  auto before = shimmer_runs(text, base, high, 0);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].start, 0u);
  EXPECT_EQ(before[0].end, text.size());
  EXPECT_EQ(*before[0].color, mix_colors(base, high, 0));

  EXPECT_TRUE(shimmer_runs("", base, high, 0.3).empty());
}

TEST(ShimmerRuns, ALongTextStaysAFewRuns) {
  const std::string text(2000, 'x');
  auto runs = shimmer_runs(text, rgb_to_hsla(0x52525B), rgb_to_hsla(0xF4F4F6), 0.5);
  EXPECT_EQ(runs.size(), 9u) << "a plain stretch, the band's four steps up and three down, a "
                                "plain stretch";
  std::size_t covered = 0;
  for (const auto& run : runs) {
    EXPECT_EQ(run.start, covered);
    covered = run.end;
  }
  EXPECT_EQ(covered, text.size());
}

TEST_F(MotionWidgetsTest, ShimmerTextIsPlainWhenStillAndBandedWhileMoving) {
  const Hsla text_color = rgb_to_hsla(0x09090B);
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "still" : "moving");
    Motion motion(0.8, paused);
    draw(ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
      return shimmer_text("Loading…", text_color).id("title");
    });
    const toolkit::ElementRecord& title = element("title");
    EXPECT_EQ(title.text, "Loading…");
    std::vector<Hsla> colors;
    for (const toolkit::GlyphRunItem* run : glyphs()) colors.push_back(run->color);
    ASSERT_FALSE(colors.empty());
    if (paused) {
      for (const Hsla& c : colors) EXPECT_EQ(c, text_color);
      EXPECT_FALSE(animation_drawn.load());
    } else {
      EXPECT_GT(colors.size(), 1u) << "the band brightens the middle";
      EXPECT_TRUE(animation_drawn.load());
    }
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
