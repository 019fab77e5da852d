#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/kit/check.h"
#include "app/kit/palette.h"
#include "app/kit/switch.h"
#include "toolkit/element/element_test_support.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;
using toolkit::ElementId;
using toolkit::Hsla;

// A settings row: a check box, a labelled switch, one without a label and a disabled
// one; every handler flips its value and counts.
class ToggleTest : public toolkit::ElementTest {
 protected:
  ToggleTest() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .flex_col()
          .items_start()
          .child(Check::create("agree").checked(agree_).on_click(flip(agree_)))
          .child(Check::create("inert").checked(false))
          .child(Switch::create("fast").on(fast_).label("Fast mode").on_click(flip(fast_)))
          .child(Switch::create("plain").on(plain_).on_click(flip(plain_)))
          .child(Switch::create("locked").on(true).disabled(true).on_click(flip(locked_)));
    });
  }
  toolkit::ClickHandler flip(bool& value) {
    return [this, &value](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) {
      value = !value;
      ++clicks_;
    };
  }
  const toolkit::ElementRecord& at(std::string_view path) {
    for (const auto& record : window().element_records()) {
      if (record.path == path) return record;
    }
    throw std::runtime_error("no element at " + std::string(path));
  }
  void click(std::string_view path) {
    const toolkit::Bounds b = at(path).bounds;
    app_.simulate_click(*page_, {b.origin.x + 4, b.origin.y + 4});
    redraw();
  }
  void next_frame() {
    app_.advance_clock(16ms);
    app_.draw_windows();
  }
  // Samples `read()` once a frame until the window rests.
  template <class F>
  std::vector<float> frames(F read) {
    std::vector<float> seen;
    while (window().is_dirty() && seen.size() < 100) {
      next_frame();
      seen.push_back(read());
    }
    return seen;
  }
  void set_mode(widgets::ThemeMode mode) {
    widgets::set_theme_mode(app_, mode);
    app_.run_until_parked();
    app_.draw_windows();
  }
  Hsla background(std::string_view path) { return at(path).style.background->color; }
  Hsla mark_color() {
    for (const auto* svg : window().display_list().all<toolkit::SvgItem>()) {
      if (svg->path == "icons/check.svg") return svg->color;
    }
    throw std::runtime_error("no check mark drawn");
  }

  bool agree_ = false;
  bool fast_ = false;
  bool plain_ = true;
  bool locked_ = true;
  int clicks_ = 0;
};

TEST_F(ToggleTest, ControlsHaveTheirSizes) {
  EXPECT_EQ(bounds("agree").size, (toolkit::Size{16, 16}));
  EXPECT_EQ(bounds("plain").size, (toolkit::Size{30, 18})) << "a switch without label is its track";
  EXPECT_GT(bounds("fast").size.width, 30 + 8 + 40) << "the label sits 8 px right of the track";
  EXPECT_EQ(element("fast").text, "Fast mode");
  EXPECT_EQ(at("plain/track/knob").bounds.size, (toolkit::Size{14, 14}));
}

TEST_F(ToggleTest, ReadOutWithTheirRoleAndValue) {
  struct Case {
    const char* id;
    toolkit::Accessibility expected;
  };
  for (const Case& c : {Case{"agree", {toolkit::Role::CheckBox, "", false, false}},
                        Case{"fast", {toolkit::Role::Switch, "Fast mode", false, false}},
                        Case{"plain", {toolkit::Role::Switch, "", true, false}},
                        Case{"locked", {toolkit::Role::Switch, "", true, true}}}) {
    EXPECT_EQ(element(c.id).accessibility, c.expected) << c.id;
  }
}

TEST_F(ToggleTest, CheckFillsWithTheBrandOnASpringAndBackWithoutOvershoot) {
  const Hsla brand = palette_color(app_, 17);
  EXPECT_EQ(background("agree").a, 0);
  EXPECT_EQ(element("agree").style.border_color, palette_color(app_, 32));
  EXPECT_EQ(mark_color().a, 0);

  click("agree");
  EXPECT_TRUE(agree_);
  const auto filling = frames([&] { return background("agree").a; });
  ASSERT_GE(filling.size(), 3u) << "fades in rather than jumps";
  EXPECT_TRUE(std::ranges::is_sorted(filling));
  EXPECT_EQ(background("agree"), brand);
  EXPECT_EQ(element("agree").style.border_color, brand);
  EXPECT_EQ(mark_color(), palette_color(app_, 23));

  click("agree");
  EXPECT_FALSE(agree_);
  const auto emptying = frames([&] { return background("agree").a; });
  EXPECT_TRUE(std::ranges::is_sorted(emptying, std::greater<>()));
  EXPECT_EQ(emptying.back(), 0);
}

TEST_F(ToggleTest, KnobSlidesAcrossAndTheTrackLightsUp) {
  const auto knob_left = [&] {
    return at("fast/track/knob").bounds.origin.x - at("fast/track").bounds.origin.x;
  };
  EXPECT_EQ(knob_left(), 2);
  EXPECT_EQ(background("fast/track"), palette_color(app_, 4));
  click("fast");
  EXPECT_TRUE(fast_);
  const auto slide = frames(knob_left);
  ASSERT_GE(slide.size(), 3u);
  EXPECT_TRUE(std::ranges::is_sorted(slide));
  EXPECT_EQ(slide.back(), 14);
  EXPECT_EQ(background("fast/track"), palette_color(app_, 17));
  EXPECT_EQ(at("fast/track/knob").style.shadows.size(), 1u);
}

TEST_F(ToggleTest, KnobIsWhiteInLightModeAndGreyWhenOffInDark) {
  struct Case {
    widgets::ThemeMode mode;
    const char* path;
    Hsla knob;
  };
  const Hsla white = toolkit::rgb(0xFFFFFF);
  for (const Case& c : {Case{widgets::ThemeMode::Light, "fast/track/knob", white},
                        Case{widgets::ThemeMode::Light, "plain/track/knob", white},
                        Case{widgets::ThemeMode::Dark, "fast/track/knob", rgb_to_hsla(0xBABDC6)},
                        Case{widgets::ThemeMode::Dark, "plain/track/knob", white}}) {
    SCOPED_TRACE(c.path);
    set_mode(c.mode);
    EXPECT_EQ(background(c.path), c.knob);
    EXPECT_EQ(*element("fast").style.text.color, palette_color(app_, 7));
  }
}

TEST_F(ToggleTest, SpaceTogglesTheFocusedControlOnly) {
  EXPECT_FALSE(app_.simulate_keystroke(*page_, "space")) << "nothing focused takes it";
  click("plain");
  EXPECT_FALSE(plain_) << "a press focuses and clicks";
  EXPECT_TRUE(app_.simulate_keystroke(*page_, "space"));
  redraw();
  EXPECT_TRUE(plain_);
  EXPECT_FALSE(fast_);
  EXPECT_FALSE(app_.simulate_keystroke(*page_, "shift-space"));
  EXPECT_EQ(clicks_, 2);

  // Tab from the last enabled control wraps past the disabled switch to the check box.
  EXPECT_TRUE(app_.simulate_keystroke(*page_, "tab"));
  EXPECT_TRUE(app_.simulate_keystroke(*page_, "space"));
  redraw();
  EXPECT_TRUE(agree_);
  EXPECT_TRUE(locked_);
}

TEST_F(ToggleTest, DisabledSwitchAndHandlerlessCheckIgnoreInput) {
  EXPECT_EQ(element("locked").style.opacity, 0.45f);
  click("locked");
  app_.simulate_keystroke(*page_, "space");
  EXPECT_TRUE(locked_);
  EXPECT_EQ(app_.window(*page_).cursor(), toolkit::CursorStyle::Arrow);

  click("inert");
  app_.simulate_keystroke(*page_, "space");
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(background("inert").a, 0);
  app_.simulate_mouse_move(*page_, {bounds("fast").origin.x + 4, bounds("fast").origin.y + 4});
  EXPECT_EQ(app_.window(*page_).cursor(), toolkit::CursorStyle::PointingHand);
}

}  // namespace
}  // namespace kestrov_ide::kit
