#include "app/workspace/composer/toolbar_meter.h"

#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace kestrov_ide::workspace::composer {
namespace {

using toolkit::px;

// A page that fits its toolbar the way the chat area does: from the width the meter
// measured in the frame before.
class ToolbarMeterTest : public toolkit::ElementTest {
 protected:
  void show_toolbar() {
    show([this](toolkit::Window& window) -> toolkit::AnyElement {
      ++frames_;
      used_ = fit_composer_toolbar(fit_, *cell_);
      return toolkit::div()
          .id("toolbar")
          .relative()
          .flex()
          .w(px(width_))
          .h(px(28))
          .child(composer_toolbar_meter(fit_, used_, cell_, window.root_view().entity_id()));
    });
    settle();
  }
  // Draws whatever frames were asked for.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      app_.run_until_parked();
      app_.draw_windows();
    }
  }
  // Draws a frame of the page at a new width, as a window resize does.
  void resize(float width) {
    width_ = width;
    redraw();
    settle();
  }

  ComposerToolbarFit fit_{.items = {{"Mode Plan only", 1}, {"my-project", 2}},
                          .model_label = "gpt-5",
                          .effort_label = "High",
                          .extra_width = 28,
                          .gauge_shown = true};
  ToolbarWidthCell cell_ = std::make_shared<float>(0);
  float width_ = 600;
  int frames_ = 0;
  ToolbarDensity used_;
};

TEST_F(ToolbarMeterTest, TheFrameAfterAMeasurementShowsTheNewDensity) {
  show_toolbar();
  EXPECT_FLOAT_EQ(*cell_, 600);
  EXPECT_EQ(used_, fit_composer_toolbar(fit_, 600)) << "corrected one frame later";
  EXPECT_EQ(used_.level, 1);
  const int settled = frames_;
  settle();
  EXPECT_EQ(frames_, settled) << "a measured toolbar rests";

  resize(440);
  EXPECT_FLOAT_EQ(*cell_, 440);
  EXPECT_EQ(used_.level, 3);
  EXPECT_EQ(frames_, settled + 2) << "the resize's frame and the refit";
}

TEST_F(ToolbarMeterTest, SmallOrHarmlessChangesAskForNoFrame) {
  show_toolbar();
  int frames = frames_;
  resize(600.4f);
  EXPECT_FLOAT_EQ(*cell_, 600.4f) << "the cell follows every measurement";
  EXPECT_EQ(frames_, frames + 1) << "only the resize's own frame";

  frames = frames_;
  resize(640);  // still level 1 with the same room for the name
  EXPECT_EQ(frames_, frames + 1);
  EXPECT_EQ(used_.level, 1);
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
