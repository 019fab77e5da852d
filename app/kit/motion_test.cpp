#include "app/kit/motion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "kernel/testing_env.h"

namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;

// Holds the motion clock at a reading for one test.
class FixedClock {
 public:
  explicit FixedClock(double seconds) { fix_motion_clock(seconds); }
  ~FixedClock() { fix_motion_clock(std::nullopt); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

// Sets `animations_paused` for one test.
class Paused {
 public:
  explicit Paused(bool paused) : saved_(animations_paused.exchange(paused)) {}
  ~Paused() { animations_paused.store(saved_); }
  Paused(const Paused&) = delete;
  Paused& operator=(const Paused&) = delete;

 private:
  bool saved_;
};

TEST(ReduceMotion, IsOnForAnyValueButZero) {
  struct Case {
    const char* value;
    bool reduced;
  } cases[] = {
      {nullptr, false}, {"0", false},    {"", true},    {"1", true},     {"00", true},
      {" 0", true},     {"false", true}, {"tắt", true}, {"\xFF", false},  // not UTF-8: as if unset
      {"0\xC0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reduce_motion_for(c.value), c.reduced) << (c.value ? c.value : "(unset)");
}

TEST(ReduceMotion, IsReadOnceForTheWholeRun) {
  bool first = reduce_motion();
  kestrov_kernel::ScopedEnv flipped{{"KESTROV_IDE_REDUCE_MOTION", first ? "0" : "1"}};
  EXPECT_EQ(reduce_motion(), first);
}

TEST(AnimDuration, GivesOneMillisecondUnderReducedMotion) {
  for (float ms : {180.0f, 220.0f, 240.0f}) {
    auto full = anim_duration_for(ms, false);
    EXPECT_NEAR(std::chrono::duration<double>(full).count(), ms / 1000.0, 1e-7) << ms;
    EXPECT_EQ(anim_duration_for(ms, true), 1ms) << ms;
    EXPECT_EQ(anim_duration(ms), anim_duration_for(ms, reduce_motion())) << ms;
  }
}

TEST(MotionClock, RunsFromOneEpochUnlessFixed) {
  auto epoch = MOTION_EPOCH();
  double before = motion_seconds();
  EXPECT_GE(before, 0.0);
  EXPECT_EQ(MOTION_EPOCH(), epoch);
  EXPECT_LE(epoch, std::chrono::steady_clock::now());
  {
    FixedClock fixed(2.7);
    EXPECT_EQ(motion_seconds(), 2.7);
    EXPECT_NEAR(phase(1.8), 0.5, 1e-12);
    EXPECT_NEAR(phase(1.0), 0.7, 1e-12);
  }
  EXPECT_GE(motion_seconds(), before);
}

TEST(MotionClock, PhaseStaysInItsCycle) {
  struct Case {
    double seconds, period, phase;
  } cases[] = {
      {0, 1.6, 0},
      {3.6, 1.8, 0},  // a whole number of cycles starts the next one
      {0.4, 1.6, 0.25},
      {1e12 + 0.75, 1.0, 0.75},
      {5, 0, 0},  // a period that is not positive has no cycle
      {5, -1, 0},
      {5, std::numeric_limits<double>::quiet_NaN(), 0},
      {5, std::numeric_limits<double>::infinity(), 0},
  };
  for (const Case& c : cases) {
    FixedClock fixed(c.seconds);
    double p = phase(c.period);
    EXPECT_NEAR(p, c.phase, 1e-4) << c.seconds << " of " << c.period;
    EXPECT_GE(p, 0.0);
    EXPECT_LT(p, 1.0);
  }
}

TEST(AnimationRedraw, IsAskedOnlyWhileSomethingMovesAndMotionIsLive) {
  Paused live(false);
  animation_drawn.store(false);
  EXPECT_FALSE(take_animation_redraw());  // nothing animated was drawn

  mark_animation_drawn();
  EXPECT_EQ(take_animation_redraw(), !reduce_motion());
  EXPECT_FALSE(animation_drawn.load());
  EXPECT_FALSE(take_animation_redraw());  // one frame per mark

  {
    // Shots and tests hold the clock: the next frame would be the same picture.
    FixedClock fixed(1.25);
    mark_animation_drawn();
    EXPECT_FALSE(take_animation_redraw());
  }

  Paused inactive(true);
  EXPECT_TRUE(motion_still());
  mark_animation_drawn();
  EXPECT_FALSE(take_animation_redraw());
  EXPECT_FALSE(animation_drawn.load());
}

TEST(MotionStill, FollowsTheWindowAndReducedMotion) {
  {
    Paused inactive(true);
    EXPECT_TRUE(motion_still());
  }
  Paused active(false);
  EXPECT_EQ(motion_still(), reduce_motion());
}

void expect_color_near(toolkit::Hsla actual, toolkit::Hsla expected) {
  EXPECT_NEAR(actual.h, expected.h, 1e-4);
  EXPECT_NEAR(actual.s, expected.s, 1e-4);
  EXPECT_NEAR(actual.l, expected.l, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

TEST(MixColors, MixesInRgbAndBlendsAlpha) {
  toolkit::Hsla brand = toolkit::rgba(0x3B5BFD, 0.5f);
  toolkit::Hsla muted = toolkit::rgb(0x52525B);
  expect_color_near(mix_colors(brand, muted, 0), brand);
  expect_color_near(mix_colors(brand, muted, 1), muted);

  struct Case {
    toolkit::Hsla a, b;
    float t;
    toolkit::Hsla mixed;
  } cases[] = {
      // Red and blue meet at purple: RGB (0.5, 0, 0.5).
      {{0, 1, 0.5f, 1}, {2.0f / 3, 1, 0.5f, 1}, 0.5f, {5.0f / 6, 1, 0.25f, 1}},
      // Black and white give a grey, with no hue or saturation.
      {{0.3f, 0.8f, 0, 1}, {0.6f, 0.5f, 1, 1}, 0.5f, {0, 0, 0.5f, 1}},
      // Alpha blends linearly.
      {{0, 0, 0.5f, 0.2f}, {0, 0, 0.5f, 1}, 0.25f, {0, 0, 0.5f, 0.4f}},
      // Channels beyond white are clamped before mixing.
      {{0, 0, 1.5f, 1}, {0, 0, 1.5f, 1}, 0.5f, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) expect_color_near(mix_colors(c.a, c.b, c.t), c.mixed);
}

}  // namespace
}  // namespace kestrov_ide::kit
