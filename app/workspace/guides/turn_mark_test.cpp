#include "app/workspace/guides/turn_mark.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "app/kit/builder_test_support.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::guides {
namespace {

using toolkit::ElementId;
using toolkit::px;

class TurnMarkTest : public kit::testing::BuilderTest {
 protected:
  // `count` marks in a rail `height` px high, the mark at `active` lit.
  void draw_rail(widgets::ThemeMode mode, std::size_t count, float height,
                 std::optional<std::size_t> active = std::nullopt) {
    draw(mode, [this, count, height, active](toolkit::App& app) -> toolkit::AnyElement {
      toolkit::Div& rail = toolkit::div().flex().flex_col().items_end().w(px(18)).h(px(height));
      for (std::size_t i = 0; i < count; ++i)
        rail.child(render_turn_mark(
            i, active == i, widgets::tooltip_text("Turn " + std::to_string(i + 1)),
            [this, i](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) {
              clicked_ = i;
            },
            app));
      return rail;
    });
  }
  void point_at(const ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_mouse_move(*page_, {box.origin.x + 9, box.origin.y + box.size.height / 2});
    app_.draw_windows();
  }
  float bar_width(std::size_t i) { return bounds(ElementId("turn-rail-bar", i)).size.width; }
  toolkit::Hsla bar_color(std::size_t i) {
    return element(ElementId("turn-rail-bar", i)).style.background->color;
  }

  std::optional<std::size_t> clicked_;
};

TEST_F(TurnMarkTest, OnlyTheActiveMarkIsLongAndInTheAccent) {
  for (widgets::ThemeMode mode : kit::testing::MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    draw_rail(mode, 3, 200, 1);
    EXPECT_EQ(bounds(ElementId("turn-rail", 0)).size, (toolkit::Size{18, 14}));
    EXPECT_EQ(bar_width(1), 14);
    EXPECT_EQ(bar_color(1), entry_color(17));
    EXPECT_EQ(bounds(ElementId("turn-rail-bar", 1)).size.height, 2);
    for (std::size_t i : {0u, 2u}) {
      EXPECT_EQ(bar_width(i), 8);
      EXPECT_EQ(bar_color(i), entry_color(9, 0.45f));
    }
    // The bar sits at the rail's right edge.
    const toolkit::Bounds bar = bounds(ElementId("turn-rail-bar", 0));
    const toolkit::Bounds mark = bounds(ElementId("turn-rail", 0));
    EXPECT_EQ(bar.origin.x + bar.size.width, mark.origin.x + mark.size.width);
  }
  draw_rail(widgets::ThemeMode::Light, 3, 200);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bar_width(i), 8) << "no prompt in view";
}

TEST_F(TurnMarkTest, ThePointerLengthensTheBarOfTheMarkUnderIt) {
  draw_rail(widgets::ThemeMode::Dark, 3, 200, 2);
  point_at(ElementId("turn-rail", 0));
  EXPECT_EQ(bar_width(0), 14);
  EXPECT_EQ(bar_color(0), entry_color(8));
  EXPECT_EQ(bar_width(1), 8) << "only the mark under the pointer";
  point_at(ElementId("turn-rail", 2));
  EXPECT_EQ(bar_color(2), entry_color(8)) << "the active mark too";
  EXPECT_EQ(bar_width(0), 8);
  EXPECT_EQ(bar_color(0), entry_color(9, 0.45f));
}

TEST_F(TurnMarkTest, ACrowdedRailSqueezesItsMarksDownToThreePixels) {
  draw_rail(widgets::ThemeMode::Light, 10, 70);
  EXPECT_EQ(bounds(ElementId("turn-rail", 4)).size.height, 7);
  draw_rail(widgets::ThemeMode::Light, 60, 70);
  EXPECT_EQ(bounds(ElementId("turn-rail", 59)).size.height, 3);
}

TEST_F(TurnMarkTest, ClickJumpsAndTheTooltipNamesTheTurn) {
  draw_rail(widgets::ThemeMode::Light, 5, 200);
  click_centre(ElementId("turn-rail", 4));
  EXPECT_EQ(clicked_, 4u);
  point_at(ElementId("turn-rail", 3));
  app_.advance_clock(toolkit::Window::TOOLTIP_DELAY + std::chrono::milliseconds(10));
  app_.draw_windows();
  const toolkit::ElementRecord* tooltip = window().find_element("tooltip");
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->text, "Turn 4");
}

}  // namespace
}  // namespace kestrov_ide::workspace::guides
