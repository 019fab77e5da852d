#include "app/kit/busy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "app/kit/builder_test_support.h"
#include "app/kit/frame_observer.h"
#include "app/kit/motion.h"
#include "app/kit/palette.h"
#include "toolkit/scene/display_list.h"

namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;
using testing::MODES;
using toolkit::px;
using widgets::ThemeMode;

// Holds the motion clock at a reading, and animations unpaused, for one test.
class FixedMotion {
 public:
  explicit FixedMotion(std::optional<double> seconds) : paused_(animations_paused.exchange(false)) {
    fix_motion_clock(seconds);
  }
  ~FixedMotion() {
    fix_motion_clock(std::nullopt);
    animations_paused.store(paused_);
  }
  FixedMotion(const FixedMotion&) = delete;
  FixedMotion& operator=(const FixedMotion&) = delete;

 private:
  bool paused_;
};

class BusyTest : public testing::BuilderTest {
 protected:
  // The one icon painted.
  const toolkit::SvgItem& spinner() {
    auto icons = all<toolkit::SvgItem>();
    if (icons.size() != 1) throw std::runtime_error("expected one icon");
    return *icons.front();
  }
  std::size_t frame_requests() { return app_.window(*page_).frame_requests(); }
};

TEST_F(BusyTest, SpinnerTurnsOnceASecondAtOneOfTwoSizes) {
  struct Case {
    double seconds;
    float size;
    float drawn;
    float angle;
  } cases[] = {
      {0.0, 12, 12, 0},                               // 0.75 rem
      {0.25, 14, 12, std::numbers::pi_v<float> / 2},  // still the small one at 14
      {2.5, 14.5f, 14, std::numbers::pi_v<float>},    // 0.875 rem above 14
      {7.75, 40, 14, 1.5f * std::numbers::pi_v<float>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    FixedMotion motion(c.seconds);
    const toolkit::Hsla color = rgb_to_hsla(0x3B5BFD);
    draw(ThemeMode::Light,
         [&](toolkit::App&) -> toolkit::AnyElement { return working_spinner(color, c.size); });
    const toolkit::SvgItem& icon = spinner();
    EXPECT_EQ(icon.path, "icons/loader.svg");
    EXPECT_EQ(icon.color, color);
    EXPECT_EQ(icon.bounds.size.width, c.drawn);
    EXPECT_EQ(icon.bounds.size.height, c.drawn);
    EXPECT_NEAR(icon.transform.rotation, c.angle, 1e-5);
    EXPECT_EQ(icon.transform.scale, (toolkit::Point{1, 1}));
  }
}

TEST_F(BusyTest, SpinnerWhileShownAsksForOneFrameAfterEachAndNoneOnceGone) {
  FixedMotion motion(std::nullopt);
  bool shown = true;
  draw(ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
    if (!shown) return toolkit::div().id("idle").child("done");
    return status_chip("sync", "Syncing…", app);
  });
  install_frame_observer(window());
  redraw();

  // Every frame with the spinner asks for exactly the next one: one frame per refresh.
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(window().is_dirty());
    const std::size_t drawn = window().frames_drawn();
    const std::size_t asked = frame_requests();
    app_.draw_windows();
    EXPECT_EQ(window().frames_drawn(), drawn + 1);
    EXPECT_EQ(frame_requests(), asked + 1);
  }
  EXPECT_EQ(all<toolkit::SvgItem>().front()->path, "icons/loader.svg");

  shown = false;
  redraw();
  EXPECT_NE(window().find_element("idle"), nullptr);
  EXPECT_FALSE(window().is_dirty()) << "the frame without the spinner asks for none";
  const std::size_t drawn = window().frames_drawn();
  const std::size_t asked = frame_requests();
  for (int i = 0; i < 4; ++i) {
    app_.advance_clock(500ms);
    app_.draw_windows();
  }
  EXPECT_EQ(window().frames_drawn(), drawn) << "an idle window draws nothing";
  EXPECT_EQ(frame_requests(), asked);
}

TEST_F(BusyTest, InactiveWindowDrawsStillRingAndRestsUntilActiveAgain) {
  // The clock runs: a held clock asks for no frames, and this test watches them.
  draw(ThemeMode::Dark, [](toolkit::App& app) -> toolkit::AnyElement {
    return working_spinner(palette_color(app, 17), 16);
  });
  install_frame_observer(window());
  redraw();
  ASSERT_TRUE(window().is_dirty());

  animations_paused = true;
  redraw();
  EXPECT_FALSE(window().is_dirty()) << "a paused spinner asks for no frame";
  const toolkit::SvgItem& still = spinner();
  EXPECT_EQ(still.path, "icons/loader-circle.svg");
  EXPECT_EQ(still.bounds.size.width, 16) << "the ring takes the given size";
  EXPECT_EQ(still.transform, toolkit::Transform{});
  app_.advance_clock(2s);
  app_.draw_windows();
  EXPECT_FALSE(window().is_dirty());

  animations_paused = false;
  redraw();
  EXPECT_EQ(spinner().path, "icons/loader.svg");
  EXPECT_TRUE(window().is_dirty()) << "motion resumes with the next frame";
}

// Under KESTROV_IDE_REDUCE_MOTION=1, a page with every busy widget: 0 when each draws
// its still form and the window asks for no frame after drawing it.
int busy_widgets_rest_under_reduced_motion() {
  setenv("KESTROV_IDE_REDUCE_MOTION", "1", 1);
  struct Page : testing::BuilderTest {
    void TestBody() override {}
    int run() {
      draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
        return toolkit::div()
            .flex()
            .flex_col()
            .child(status_chip("sync", "Syncing…", app))
            .child(loading_card("usage-load", "Loading usage…", 2, app));
      });
      install_frame_observer(window());
      redraw();
      int faults = 0;
      if (window().is_dirty()) faults |= 1;
      if (all<toolkit::SvgItem>().front()->path != "icons/loader-circle.svg") faults |= 2;
      if (element("sync-label").style.opacity != 1) faults |= 4;
      if (element("usage-load-p-1").style.opacity != 0.625f) faults |= 8;
      return faults;
    }
  };
  return Page().run();
}

TEST(ReducedMotionDeathTest, BusyWidgetsDrawStillAndAskForNoFrame) {
  // A fresh process: the setting is read once, on first use.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(busy_widgets_rest_under_reduced_motion()), ::testing::ExitedWithCode(0),
              "");
}

TEST_F(BusyTest, StatusChipIsBrandTintedWithABreathingLabelInBothModes) {
  FixedMotion motion(0.9);  // half of the label's 1.8-s breath: at its faintest
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return status_chip("auth", "Đang kiểm tra đăng nhập…", app);
    });
    const bool dark = mode == ThemeMode::Dark;
    const toolkit::Hsla brand = rgb_to_hsla(dark ? 0x6D8BFF : 0x3B5BFD);
    const toolkit::QuadItem& chip = quad("auth");
    EXPECT_EQ(bounds("auth").size.height, 28);
    EXPECT_EQ(chip.background.color, brand.fade(0.06f));
    EXPECT_EQ(chip.border_color, brand.fade(0.28f));
    EXPECT_EQ(spinner().color, brand);
    EXPECT_EQ(spinner().bounds.size.width, 12);

    const toolkit::ElementRecord& label = element("auth-label");
    EXPECT_EQ(label.text, "Đang kiểm tra đăng nhập…");
    EXPECT_EQ(label.text_style.color, rgb_to_hsla(dark ? 0xBABDC6 : 0x52525B));
    EXPECT_NEAR(label.style.opacity, 0.55f, 1e-5);
    // Spinner, 6 px, then the label.
    EXPECT_NEAR(label.bounds.origin.x - spinner().bounds.origin.x, 12 + 6, 0.01);
  }
}

TEST_F(BusyTest, LoadingCardRowsBrightenOneAfterAnother) {
  FixedMotion motion(0.3);
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return loading_card("usage-load", "Đang tải số liệu sử dụng…", 4, app).id("card");
  });
  struct Block {
    const char* id;
    float width, height, offset;
  } blocks[] = {
      {"usage-load-ico-0", 22, 22, 0},    {"usage-load-p-0", 210, 10, 0.06f},
      {"usage-load-s-0", 130, 8, 0.12f},  {"usage-load-ico-1", 22, 22, 0.16f},
      {"usage-load-p-1", 168, 10, 0.22f}, {"usage-load-s-1", 196, 8, 0.28f},
      {"usage-load-p-2", 244, 10, 0.38f}, {"usage-load-s-3", 162, 8, 0.60f},
  };
  const double p = 0.3 / 1.5;
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.id);
    const toolkit::ElementRecord& block = element(b.id);
    EXPECT_EQ(block.bounds.size.width, b.width);
    EXPECT_EQ(block.bounds.size.height, b.height);
    const double expected =
        0.35 + 0.55 * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * (b.offset + p)));
    EXPECT_NEAR(block.style.opacity, expected, 1e-5);
    EXPECT_EQ(quad(b.id).background.color, rgb_to_hsla(0xF4F4F5));
  }
  // Header 40 px, then four rows of 42 px under a hairline each.
  EXPECT_EQ(bounds("card").size.height, 2 + 40 + 4 * 42);
  EXPECT_EQ(window().find_element("usage-load-ico-4"), nullptr);
  EXPECT_EQ(element("card").text, "Đang tải số liệu sử dụng…");
}

TEST_F(BusyTest, LoadingCardWithoutRowsHoldsOnlyItsHeader) {
  draw(ThemeMode::Dark, [](toolkit::App& app) -> toolkit::AnyElement {
    return loading_card("labs-load", "Asking the agent core…", 0, app).id("card");
  });
  EXPECT_EQ(bounds("card").size.height, 2 + 40);
  EXPECT_EQ(window().find_element("labs-load-ico-0"), nullptr);
  EXPECT_EQ(all<toolkit::PathItem>().size(), 1u) << "the sparkle";
}

}  // namespace
}  // namespace kestrov_ide::kit
