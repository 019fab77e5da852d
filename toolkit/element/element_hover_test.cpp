#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/element/element_test_support.h"

namespace toolkit {

// Hover follows what lies under a pointer held still while the content moves.
namespace {

const Hsla PLAIN = rgb(0xffffff);
const Hsla LIT = rgb(0xddeeff);

// A list 200 px high that scrolls, of rows 20 px high that light up under the pointer;
// `first` is the number of the top row.
class HoverTest : public ElementTest {
 protected:
  void show_rows() {
    show([this](Window&) -> AnyElement {
      Div& list =
          div().id("list").flex().flex_col().h(px(200)).overflow_scroll().track_scroll(handle);
      for (std::uint64_t i = first; i < 30; ++i) {
        list.child(
            div().id({"row", i}).h(px(20)).flex_none().bg(PLAIN).hover([](StyleRefinement& s) {
              s.bg(LIT);
            }));
      }
      return list;
    });
  }
  Hsla look(std::uint64_t row) { return element({"row", row}).style.background->color; }

  ScrollHandle handle;
  std::uint64_t first = 0;
};

TEST_F(HoverTest, TheRowUnderAStillPointerLightsAfterTheContentMoves) {
  struct Case {
    const char* name;
    std::function<void()> move;
    std::uint64_t lit;  // the row under (10, 30) afterwards
  } cases[] = {
      {"the wheel",
       [this] {
         app_.simulate_scroll(*page_, {10, 30}, ScrollDelta::pixels({0, 40}));
       },
       3},
      {"the handle",
       [this] {
         handle.set_offset({0, 100});
         redraw();
       },
       6},
      {"rows removed above",
       [this] {
         first = 2;
         show_rows();
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first = 0;
    handle.set_offset({0, 0});
    show_rows();
    app_.simulate_mouse_move(*page_, {10, 30});
    ASSERT_EQ(look(1), LIT);
    c.move();
    app_.draw_windows();
    EXPECT_EQ(look(c.lit), LIT) << "the row now under the pointer";
    if (window().find_element({"row", 1})) {
      EXPECT_EQ(look(1), PLAIN) << "the row the pointer was over";
    }
    EXPECT_TRUE(window().pointer().hovered.contains(element({"row", c.lit}).path));
  }
}

TEST_F(HoverTest, NothingIsHoveredOnceThePointerLeftTheWindow) {
  show_rows();
  app_.simulate_mouse_move(*page_, {10, 30});
  ASSERT_EQ(look(1), LIT);
  app_.window(*page_).simulate_mouse_exit();
  app_.draw_windows();
  EXPECT_EQ(look(1), PLAIN);
  // Rows scrolling past where the pointer last was do not light up.
  handle.set_offset({0, 100});
  redraw();
  app_.draw_windows();
  EXPECT_TRUE(window().pointer().hovered.empty());
  EXPECT_EQ(look(6), PLAIN);
}

TEST_F(HoverTest, ATooltipFollowsTheElementUnderAStillPointer) {
  show([this](Window&) -> AnyElement {
    Div& list =
        div().id("list").flex().flex_col().h(px(200)).overflow_scroll().track_scroll(handle);
    for (std::uint64_t i = 0; i < 30; ++i) {
      list.child(
          div().id({"row", i}).h(px(20)).flex_none().tooltip([i](Window&, App&) -> AnyElement {
            return div().id("tip").child("row " + std::to_string(i));
          }));
    }
    return list;
  });
  app_.simulate_mouse_move(*page_, {10, 30});
  app_.advance_clock(Window::TOOLTIP_DELAY);
  app_.draw_windows();
  EXPECT_EQ(element("tip").text, "row 1");

  app_.simulate_scroll(*page_, {10, 30}, ScrollDelta::pixels({0, 40}));
  app_.draw_windows();
  EXPECT_EQ(window().find_element("tip"), nullptr) << "its row moved away";
  app_.advance_clock(Window::TOOLTIP_DELAY);
  app_.draw_windows();
  EXPECT_EQ(element("tip").text, "row 3") << "the row now under the pointer";
}

}  // namespace
}  // namespace toolkit
