#include "app/workspace/guides/plan_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/motion.h"

namespace kestrov_ide::workspace::guides {
namespace {

using kestrov_ide_engine::timeline::PlanStep;

class PlanStripLookTest : public kit::testing::BuilderTest {
 protected:
  void draw_strip(widgets::ThemeMode mode, std::size_t steps, bool expanded, float width,
                  bool running = true) {
    PlanStripInputs inputs{.running = running, .expanded = expanded};
    for (std::size_t i = 0; i < steps; ++i)
      inputs.steps.push_back(
          PlanStep{"step " + std::to_string(i), static_cast<std::uint8_t>(i % 3)});
    draw(
        mode,
        [inputs](toolkit::App& app) -> toolkit::AnyElement { return plan_strip(inputs, {}, app); },
        width);
  }
};

TEST_F(PlanStripLookTest, TheHeadKeepsItsHeightAndTheListScrollsPast220Pixels) {
  for (widgets::ThemeMode mode : kit::testing::MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    draw_strip(mode, 30, true, 420);
    EXPECT_EQ(bounds("plan-strip").size.width, 420);
    EXPECT_EQ(bounds("plan-strip-head").size.height, 40);
    EXPECT_EQ(quad("plan-strip-head").background.color, entry_color(3));
    EXPECT_EQ(bounds("plan-strip-steps").size.height, 220) << "thirty rows scroll inside";
    EXPECT_EQ(quad("plan-strip-steps").background.color, entry_color(2));
    EXPECT_EQ(quad("plan-strip-steps").border_color,
              kit::rgb_to_hsla(mode == widgets::ThemeMode::Dark ? 0x25272C : 0xECEDEF));
  }
}

TEST_F(PlanStripLookTest, ACollapsedStripIsTheHeadAlone) {
  draw_strip(widgets::ThemeMode::Light, 3, false, 600);
  EXPECT_EQ(window().find_element("plan-strip-steps"), nullptr);
  EXPECT_EQ(bounds("plan-strip").size.height, 41) << "the head and the bottom border";
}

// A step left in progress when the turn ended spins no more: the finished session's page
// asks for no frames.
TEST_F(PlanStripLookTest, AStepInProgressSpinsOnlyWhileATurnRuns) {
  for (bool running : {true, false}) {
    (void)kit::take_animation_redraw();
    draw_strip(widgets::ThemeMode::Light, 3, false, 600, running);
    EXPECT_EQ(kit::take_animation_redraw(), running && !kit::motion_still()) << running;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::guides
