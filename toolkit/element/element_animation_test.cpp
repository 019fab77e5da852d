#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// The widget kit's check box spring and its reduce-motion form.
const SpringParams CHECK_SPRING{1722.25f, 83.0f, 1.0f, 0.005f};
const SpringParams INSTANT_SPRING{44089592.0f, 13279.999f, 1.0f, 0.005f};
constexpr auto FRAME = 16ms;

class AnimationTest : public ElementTest {
 protected:
  // One frame later: the clock moves on and the windows that asked for a frame draw.
  void next_frame() {
    app_.advance_clock(FRAME);
    app_.draw_windows();
  }
  // Frames until the window stops asking for them (at most `limit`); how many it drew.
  int frames_until_idle(int limit = 500) {
    std::size_t before = window().frames_drawn();
    for (int i = 0; i < limit && window().is_dirty(); ++i) next_frame();
    return static_cast<int>(window().frames_drawn() - before);
  }
  // Whether a window left alone for a while draws anything.
  bool draws_when_left_alone() {
    std::size_t before = window().frames_drawn();
    app_.advance_clock(2s);
    app_.draw_windows();
    return window().frames_drawn() != before;
  }
  float width(const ElementId& id) { return bounds(id).size.width; }
};

// Check boxes whose width follows a spring from 0 (off) to 100 px (on).
struct Boxes {
  bool on[2] = {false, false};
  SpringParams params = CHECK_SPRING;
};

AnyElement render_boxes(const Boxes& boxes) {
  Div& row = div().flex().flex_row();
  for (std::uint64_t i = 0; i < 2; ++i) {
    row.child(with_spring(div().id({"check", i}).h(px(10)), "box", boxes.on[i] ? 1.0f : 0.0f,
                          boxes.params,
                          [](Div& box, float p) -> Div& { return box.w(px(100 * p)); }));
  }
  return row;
}

TEST_F(AnimationTest, SpringsStartOnTheirTargetsMoveToNewOnesAndThenTheWindowRests) {
  Boxes boxes;
  boxes.on[1] = true;
  show([&](Window&) { return render_boxes(boxes); });
  EXPECT_EQ(width({"check", 0}), 0);
  EXPECT_EQ(width({"check", 1}), 100) << "a spring without state starts at rest on its target";
  EXPECT_FALSE(draws_when_left_alone());

  boxes.on[0] = true;
  redraw();
  std::vector<float> seen;
  while (window().is_dirty() && seen.size() < 100) {
    next_frame();
    seen.push_back(width({"check", 0}));
    EXPECT_EQ(width({"check", 1}), 100) << "a spring under another id stays put";
  }
  ASSERT_GE(seen.size(), 3u) << "the box glides rather than jumps";
  EXPECT_LT(seen.size(), 30u);
  EXPECT_TRUE(std::ranges::is_sorted(seen)) << "critically damped: no overshoot";
  EXPECT_EQ(seen.back(), 100) << "lands exactly on its target";
  EXPECT_FALSE(draws_when_left_alone()) << "an idle window draws nothing";
}

TEST_F(AnimationTest, ANewTargetMidFlightTurnsTheSpringAroundFromWhereItStands) {
  Boxes boxes;
  show([&](Window&) { return render_boxes(boxes); });
  boxes.on[0] = true;
  redraw();
  for (int i = 0; i < 3; ++i) next_frame();
  float mid = width({"check", 0});
  ASSERT_GT(mid, 5);
  ASSERT_LT(mid, 95);

  boxes.on[0] = false;
  redraw();
  EXPECT_NEAR(width({"check", 0}), mid, 0.5f) << "the same instant: no jump";
  next_frame();
  float after = width({"check", 0});
  EXPECT_GT(after, 0) << "it turns around from where it stood, not from the far end";
  EXPECT_LT(after, 100);
  frames_until_idle();
  EXPECT_EQ(width({"check", 0}), 0);
}

TEST_F(AnimationTest, AReduceMotionSpringArrivesWithinAFrame) {
  Boxes boxes;
  boxes.params = INSTANT_SPRING;
  show([&](Window&) { return render_boxes(boxes); });
  boxes.on[0] = true;
  redraw();
  next_frame();
  EXPECT_EQ(width({"check", 0}), 100);
  EXPECT_FALSE(window().is_dirty());
}

TEST_F(AnimationTest, AOneShotAnimationPlaysOnceFromItsFirstFrameAndAgainWhenShownAnew) {
  bool shown = true;
  show([&](Window&) -> AnyElement {
    Div& page = div();
    if (shown) {
      page.child(with_animation(div().id("toast").size(px(10)), "fade-in",
                                OneShotAnimation{180ms, ease_out_quint},
                                [](Div& toast, float t) -> Div& { return toast.opacity(t); }));
    }
    return page;
  });
  auto opacity = [&] { return element("toast").style.opacity; };
  EXPECT_EQ(opacity(), 0);
  std::vector<float> seen;
  while (window().is_dirty() && seen.size() < 100) {
    next_frame();
    seen.push_back(opacity());
  }
  EXPECT_EQ(seen.size(), 12u) << "180 ms of 16 ms frames, then no more";
  EXPECT_NEAR(seen[4], ease_out_quint(80.0f / 180), 1e-4);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_FALSE(draws_when_left_alone());

  shown = false;
  redraw();
  shown = true;
  redraw();
  EXPECT_EQ(opacity(), 0) << "shown again: plays from the start";
  EXPECT_TRUE(window().is_dirty());
}

TEST_F(AnimationTest, ARepeatingAnimationKeepsFramesComingUntilItIsGone) {
  bool spinning = true;
  show([&](Window&) -> AnyElement {
    Div& page = div().flex();
    if (spinning) {
      page.child(with_repeating_animation(
          svg("icons/loader.svg").size(px(16)), "spinner", RepeatingAnimation{1s, linear},
          [](Svg& icon, float t) -> Svg& {
            return icon.transform({.rotation = 2 * std::numbers::pi_v<float> * t});
          }));
    }
    return page;
  });
  auto rotation = [&] { return window().display_list().all<SvgItem>().at(0)->transform.rotation; };
  EXPECT_EQ(rotation(), 0);
  std::size_t before = window().frames_drawn();
  for (int i = 0; i < 80; ++i) next_frame();  // 1.28 s: past the end of the first cycle
  EXPECT_EQ(window().frames_drawn(), before + 80);
  EXPECT_NEAR(rotation(), 2 * std::numbers::pi_v<float> * 0.28f, 1e-3) << "the cycle restarts";
  EXPECT_TRUE(window().is_dirty());

  spinning = false;
  redraw();
  EXPECT_FALSE(window().is_dirty());
  EXPECT_FALSE(draws_when_left_alone());
}

}  // namespace
}  // namespace toolkit
