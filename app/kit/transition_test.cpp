#include "app/kit/transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace kestrov_ide::kit {
namespace {

using toolkit::Hsla;

TEST(LerpHsla, HueTakesTheShorterWayRoundAndTheRestMovesLinearly) {
  struct Case {
    float from, to, t, hue;
  };
  const Case cases[] = {
      {0.9f, 0.1f, 0.5f, 0.0f},  // across red, not back through cyan
      {0.1f, 0.9f, 0.25f, 0.05f}, {0.2f, 0.4f, 0.5f, 0.3f},
      {0.6f, 0.6f, 0.7f, 0.6f},   {0.3f, 0.7f, 1.0f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " at " << c.t);
    const Hsla got = lerp_hsla({c.from, 0.2f, 0.4f, 0}, {c.to, 0.6f, 0.8f, 1}, c.t);
    EXPECT_NEAR(std::fmod(got.h + 1 - c.hue + 0.5f, 1.0f) - 0.5f, 0, 1e-5);
    EXPECT_GE(got.h, 0);
    EXPECT_LT(got.h, 1);
    EXPECT_NEAR(got.s, 0.2f + 0.4f * c.t, 1e-6);
    EXPECT_NEAR(got.l, 0.4f + 0.4f * c.t, 1e-6);
    EXPECT_NEAR(got.a, c.t, 1e-6);
  }
}

// Frames of 16 ms until the spring rests on 1; how many it took and whether it passed 1.
std::pair<int, bool> settle(const toolkit::SpringParams& params) {
  toolkit::SpringState state;
  bool overshot = false;
  int frames = 0;
  while (!toolkit::spring_at_rest(state, 1, params) && frames < 1000) {
    state = toolkit::advance_spring(state, 1, params, 0.016f);
    overshot |= state.value > 1;
    ++frames;
  }
  return {frames, overshot};
}

TEST(MotionSpring, ControlsGlideWithoutOvershootAndReducedMotionJumps) {
  for (const auto* spring : {&TOGGLE_SPRING, &HOVER_SPRING}) {
    auto [frames, overshot] = settle(motion_spring(*spring, false));
    EXPECT_GE(frames, 5) << "glides over several frames";
    EXPECT_LE(frames, 20);
    EXPECT_FALSE(overshot) << "critically damped";
    EXPECT_EQ(settle(motion_spring(*spring, true)).first, 1);
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
