#include "widgets/theme/theme.h"

#include <gtest/gtest.h>

#include <span>

#include "toolkit/app/app.h"
#include "toolkit/element/element_test_support.h"

namespace widgets {
namespace {

using toolkit::Hsla;
using toolkit::WindowAppearance;

std::span<const Hsla> roles(const ThemeColors& colors) {
  static_assert(sizeof(ThemeColors) % sizeof(Hsla) == 0);
  return {reinterpret_cast<const Hsla*>(&colors), sizeof(ThemeColors) / sizeof(Hsla)};
}

TEST(ThemeDefaults, EveryRoleHasAColourInEachModeAndTheModesDiffer) {
  for (ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
    const ThemeColors colors = ThemeColors::defaults(mode);
    std::size_t clear = 0;
    for (const Hsla& color : roles(colors)) clear += color.is_transparent();
    // The scrollbar's track is the one role drawn as nothing.
    EXPECT_EQ(clear, 1u) << "mode " << int(mode);
    EXPECT_TRUE(colors.scrollbar_track.is_transparent());
  }
  const ThemeColors light = ThemeColors::defaults(ThemeMode::Light);
  const ThemeColors dark = ThemeColors::defaults(ThemeMode::Dark);
  EXPECT_GT(light.window_background.l, 0.9f);
  EXPECT_LT(dark.window_background.l, 0.1f);
  EXPECT_GT(dark.text.l, light.text.l);
}

TEST(ThemeDefaults, AnAppWithoutAThemeReadsTheLightDefaults) {
  toolkit::TestApp app;
  EXPECT_FALSE(is_dark(app));
  EXPECT_EQ(theme(app).colors, ThemeColors::defaults(ThemeMode::Light));
  EXPECT_EQ(theme(app).radius, 6);
  EXPECT_EQ(theme(app).font_size, 14);
}

// A page whose panel is painted in the theme's window background.
class ThemeTest : public toolkit::ElementTest {
 protected:
  ThemeTest() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div().id("panel").size_full().bg(theme(app_).colors.window_background);
    });
    changes_ = app_->observe_global<Theme>([this](toolkit::App&) { ++notified_; });
  }
  Hsla panel_color() {
    app_.run_until_parked();
    app_.draw_windows();
    return element("panel").style.background->color;
  }
  toolkit::HeadlessWindow& platform_window() { return app_.window(*page_); }

  int notified_ = 0;
  toolkit::Subscription changes_;
};

TEST_F(ThemeTest, SettingAModeSwitchesColoursKeepsTheRestAndRedraws) {
  update_theme(app_, [](Theme& t) {
    t.radius = 9;
    t.font_family = "Serif Sans";
    t.colors.window_background = toolkit::rgb(0x123456);
    t.custom_colors = true;
  });
  EXPECT_EQ(panel_color(), toolkit::rgb(0x123456));

  const std::size_t frames = window().frames_drawn();
  set_theme_mode(app_, ThemeMode::Dark);
  EXPECT_TRUE(is_dark(app_));
  EXPECT_FALSE(theme(app_).follows_system);
  EXPECT_FALSE(theme(app_).custom_colors);
  EXPECT_EQ(theme(app_).colors, ThemeColors::defaults(ThemeMode::Dark));
  EXPECT_EQ(theme(app_).radius, 9);
  EXPECT_EQ(theme(app_).font_family, "Serif Sans");
  EXPECT_EQ(panel_color(), ThemeColors::defaults(ThemeMode::Dark).window_background);
  EXPECT_EQ(window().frames_drawn(), frames + 1);

  // Setting the mode it has changes nothing and wakes no one.
  const int before = notified_;
  set_theme_mode(app_, ThemeMode::Dark);
  app_.run_until_parked();
  EXPECT_EQ(notified_, before);
}

TEST_F(ThemeTest, FollowingTheWindowSwitchesLiveUntilAModeIsSet) {
  follow_system_appearance(app_, window());
  EXPECT_TRUE(theme(app_).follows_system);
  EXPECT_FALSE(is_dark(app_));

  const int before = notified_;
  platform_window().simulate_appearance(WindowAppearance::Dark);
  EXPECT_TRUE(is_dark(app_));
  EXPECT_GT(notified_, before);
  EXPECT_EQ(panel_color(), ThemeColors::defaults(ThemeMode::Dark).window_background);

  platform_window().simulate_appearance(WindowAppearance::Light);
  EXPECT_EQ(panel_color(), ThemeColors::defaults(ThemeMode::Light).window_background);

  set_theme_mode(app_, ThemeMode::Light);
  platform_window().simulate_appearance(WindowAppearance::Dark);
  EXPECT_FALSE(is_dark(app_));
  EXPECT_EQ(panel_color(), ThemeColors::defaults(ThemeMode::Light).window_background);

  // Following again takes the window's appearance at once, and watches it only once.
  follow_system_appearance(app_, window());
  EXPECT_TRUE(is_dark(app_));
  follow_system_appearance(app_, window());
  const int settled = notified_;
  platform_window().simulate_appearance(WindowAppearance::Light);
  EXPECT_FALSE(is_dark(app_));
  EXPECT_EQ(notified_, settled + 1);
}

TEST_F(ThemeTest, FollowingWithoutAWindowTakesTheDesktopsAppearance) {
  set_theme_mode(app_, ThemeMode::Light);
  app_.platform().set_appearance(WindowAppearance::Dark);
  follow_system_appearance(app_);
  EXPECT_TRUE(is_dark(app_));
  EXPECT_TRUE(theme(app_).follows_system);
}

}  // namespace
}  // namespace widgets
