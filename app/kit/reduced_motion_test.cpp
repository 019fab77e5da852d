#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "app/kit/btn.h"
#include "app/kit/check.h"
#include "app/kit/field.h"
#include "app/kit/palette.h"
#include "app/kit/switch.h"
#include "toolkit/element/element_test_support.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;

// The controls of a page under KESTROV_IDE_REDUCE_MOTION=1 after a change, one frame
// on: 0 when every one shows its end look and the window rests (a glide takes ten).
int controls_jump_under_reduced_motion() {
  setenv("KESTROV_IDE_REDUCE_MOTION", "1", 1);
  struct Page : toolkit::ElementTest {
    void TestBody() override {}
    bool on = false;
    int run() {
      auto input = app_->new_entity(widgets::InputState(widgets::InputOptions::single_line()));
      show([this, input](toolkit::Window&) -> toolkit::AnyElement {
        return toolkit::div()
            .flex()
            .flex_col()
            .items_start()
            .child(Check::create("check").checked(on))
            .child(Switch::create("switch").on(on))
            .child(Btn::create("ghost").variant(BtnVariant::Ghost).label("More"))
            .child(Field::create(input));
      });
      on = true;
      (void)input.update(app_, [&](widgets::InputState& s, widgets::InputState::Cx& cx) {
        s.focus(window(), cx);
      });
      redraw();
      const toolkit::Bounds ghost = bounds("ghost");
      app_.simulate_mouse_move(*page_, {ghost.origin.x + 5, ghost.origin.y + 5});
      app_.advance_clock(16ms);
      app_.draw_windows();
      const bool check_full = element("check").style.background->color == palette_color(app_, 17);
      const bool track_full = element("track").style.background->color == palette_color(app_, 17);
      const bool ghost_full = element("ghost").style.background->color ==
                              btn_colors(BtnVariant::Ghost, false, false, false).hover_background;
      const bool ring_full =
          element({"field", input.id()}).style.border_color == palette_color(app_, 17);
      return (check_full ? 0 : 1) | (track_full ? 0 : 2) | (ghost_full ? 0 : 4) |
             (window().is_dirty() ? 8 : 0) | (ring_full ? 0 : 16);
    }
  };
  return Page().run();
}

TEST(ReducedMotionDeathTest, ControlsReachTheirEndLookAtOnce) {
  // A fresh process: the setting is read once, on first use.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(controls_jump_under_reduced_motion()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kestrov_ide::kit
