#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "toolkit/animation/easing.h"
#include "toolkit/animation/spring.h"
#include "toolkit/animation/transitions.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// The widget kit's springs: a critically damped one, its near-instant reduce-motion
// form, and a bouncy under-damped one.
const SpringParams SMOOTH{3061.7776f, 110.6667f, 1.0f, 0.005f};
const SpringParams INSTANT{44089592.0f, 13279.999f, 1.0f, 0.005f};
const SpringParams BOUNCY{300.0f, 8.0f, 1.0f, 0.005f};

// Steps a spring frame by frame until it rests; returns the frames taken and the
// largest value seen.
std::pair<int, float> run(SpringParams params, float from, float to, float frame_seconds) {
  SpringState state{from, 0};
  float peak = from;
  int frames = 0;
  while (!spring_at_rest(state, to, params) && frames < 10000) {
    state = advance_spring(state, to, params, frame_seconds);
    peak = std::max(peak, state.value);
    ++frames;
  }
  EXPECT_EQ(state.value, to);
  EXPECT_EQ(state.velocity, 0);
  return {frames, peak};
}

TEST(Spring, ReachesItsTargetOnTheVirtualClockForEveryKindOfDamping) {
  struct Case {
    const char* name;
    SpringParams params;
    int max_frames;
    bool overshoots;
  } cases[] = {
      {"critically damped", SMOOTH, 30, false},
      {"reduce motion", INSTANT, 1, false},
      {"under-damped", BOUNCY, 300, true},
      {"over-damped", {100.0f, 60.0f, 1.0f, 0.005f}, 1000, false},
  };
  for (const Case& c : cases) {
    auto [frames, peak] = run(c.params, 0, 1, 1.0f / 60);
    EXPECT_LE(frames, c.max_frames) << c.name;
    EXPECT_EQ(peak > 1.0001f, c.overshoots) << c.name << " peak " << peak;
  }
}

TEST(Spring, OneLongFrameLandsWhereManyShortOnesDo) {
  SpringState many{0, 0};
  for (int i = 0; i < 10; ++i) many = advance_spring(many, 1, BOUNCY, 0.01f);
  SpringState one = advance_spring({0, 0}, 1, BOUNCY, 0.1f);
  EXPECT_NEAR(one.value, many.value, 1e-4);
  EXPECT_NEAR(one.velocity, many.velocity, 1e-3);
  // A stiff spring over a huge step stays finite and lands.
  EXPECT_EQ(advance_spring({0, 0}, 1, INSTANT, 5.0f), (SpringState{1, 0}));
}

TEST(Transitions, StartAtRestThenMoveFromWhereTheyStandAndAreForgottenWhenUnused) {
  Transitions transitions;
  auto t0 = Transitions::TimePoint{};
  EXPECT_EQ(transitions.progress("button-1/box", 0, SMOOTH, t0), 0);
  EXPECT_FALSE(transitions.animating());
  transitions.finish_frame();

  // The target changes: the motion starts from this frame, however long ago the last was.
  float p1 = transitions.progress("button-1/box", 1, SMOOTH, t0 + 16ms);
  EXPECT_EQ(p1, 0);
  transitions.finish_frame();
  float p2 = transitions.progress("button-1/box", 1, SMOOTH, t0 + 32ms);
  EXPECT_GT(p2, 0);
  EXPECT_LT(p2, 1);
  EXPECT_TRUE(transitions.animating());
  transitions.finish_frame();
  // The target flips back mid-way: the value turns around from where it stood.
  float p3 = transitions.progress("button-1/box", 0, SMOOTH, t0 + 48ms);
  EXPECT_GT(p3, 0);
  transitions.finish_frame();
  float settled = 0;
  for (int frame = 4; frame < 60; ++frame) {
    settled = transitions.progress("button-1/box", 0, SMOOTH, t0 + frame * 16ms);
    transitions.finish_frame();
  }
  EXPECT_EQ(settled, 0);

  transitions.finish_frame();  // a frame without the element
  EXPECT_EQ(transitions.size(), 0u);
  EXPECT_EQ(transitions.progress("button-1/box", 1, SMOOTH, t0 + 2s), 1);  // starts anew
}

TEST(Easing, OneShotAndRepeatingProgress) {
  OneShotAnimation fade{180ms, ease_out_quint};
  EXPECT_EQ(fade.progress(0ms), 0);
  EXPECT_NEAR(fade.progress(90ms), 1 - std::pow(0.5f, 5), 1e-6);
  EXPECT_EQ(fade.progress(180ms), 1);
  EXPECT_EQ(fade.progress(1s), 1);
  EXPECT_TRUE(fade.finished(180ms));

  RepeatingAnimation sweep{2200ms, linear};
  EXPECT_NEAR(sweep.progress(1100ms), 0.5f, 1e-6);
  EXPECT_NEAR(sweep.progress(2200ms + 550ms), 0.25f, 1e-6);
  EXPECT_NEAR(motion_phase(-250ms, 1s), 0.75f, 1e-6);
  EXPECT_EQ(motion_phase(5s, 0s), 0);
}

}  // namespace
}  // namespace toolkit
