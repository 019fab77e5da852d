#include "app/kit/app_theme.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "app/kit/builtin_fonts.h"
#include "app/kit/tone.h"
#include "toolkit/app/app.h"
#include "toolkit/element/element_test_support.h"

namespace kestrov_ide::kit {
namespace {

using toolkit::Hsla;
using toolkit::WindowAppearance;
using widgets::ThemeColors;
using widgets::ThemeMode;

std::span<Hsla> roles(ThemeColors& colors) {
  return {reinterpret_cast<Hsla*>(&colors), sizeof(ThemeColors) / sizeof(Hsla)};
}

TEST(ThemeFromPalette, PaintsItsRolesAndLeavesTheLibrarysOthers) {
  for (bool dark : {false, true}) {
    // A colour no palette entry converts to marks what was left alone.
    const Hsla mark{0.123f, 0.456f, 0.789f, 0.5f};
    ThemeColors colors;
    for (Hsla& role : roles(colors)) role = mark;
    theme_from_palette(colors, dark ? DARK_PALETTE : LIGHT_PALETTE, dark);
    std::size_t painted = 0;
    for (const Hsla& role : roles(colors)) painted += role != mark;
    EXPECT_EQ(painted, 57u);
    EXPECT_EQ(colors.table_header_background, mark);
    EXPECT_EQ(colors.drop_target_background, mark);
    EXPECT_EQ(colors.editor_background, mark);
  }
}

TEST(ThemeFromPalette, InputBorderIsEntry32InLightAndTranslucentWhiteInDark) {
  ThemeColors colors = ThemeColors::defaults(ThemeMode::Light);
  theme_from_palette(colors, LIGHT_PALETTE, false);
  EXPECT_EQ(colors.input_border, rgb_to_hsla(0x8C8C95));
  EXPECT_EQ(colors.border, (Hsla{0, 0, 0, 0.08f}));
  EXPECT_EQ(colors.popover_background, rgb_to_hsla(LIGHT_PALETTE[2]));

  theme_from_palette(colors, DARK_PALETTE, true);
  EXPECT_EQ(colors.input_border, (Hsla{0, 0, 1, 0.14f}));
  EXPECT_EQ(colors.border, (Hsla{0, 0, 1, 0.08f}));
  EXPECT_EQ(colors.popover_background, rgb_to_hsla(DARK_PALETTE[3]));
  EXPECT_EQ(colors.title_bar_border, Hsla{});
}

// A page painted from the theme and from a tone, in a window whose system appearance
// the test changes.
class AppThemeTest : public toolkit::ElementTest {
 protected:
  AppThemeTest() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div()
          .id("page")
          .size_full()
          .bg(widgets::theme(app_).colors.window_background)
          .child(toolkit::div().id("chip").size(toolkit::px(10)).bg(tone_color(Tone::Ok, app_)));
    });
    changes_ = app_->observe_global<widgets::Theme>([this](toolkit::App&) { ++notified_; });
  }
  ~AppThemeTest() override { BUILTIN_FONTS_LOADED = false; }

  void apply(std::string_view appearance) {
    (void)app_->update_window(*page_, [&](toolkit::Window& window, toolkit::App& cx) {
      apply_appearance(window, cx, appearance);
    });
    draw();
  }
  void draw() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  Hsla drawn(const char* id) { return element(id).style.background->color; }
  toolkit::HeadlessWindow& platform_window() { return app_.window(*page_); }
  const widgets::Theme& theme() { return widgets::theme(app_); }

  int notified_ = 0;
  toolkit::Subscription changes_;
};

TEST_F(AppThemeTest, TheSettingPicksTheModeAndOnlyExactWordsSetIt) {
  platform_window().simulate_appearance(WindowAppearance::Dark);
  struct Case {
    const char* setting;
    bool dark;
  };
  for (auto [setting, dark] : {Case{"light", false}, Case{"dark", true}, Case{"Dark", true},
                               Case{"LIGHT", true}, Case{"", true}, Case{"system", true}}) {
    SCOPED_TRACE(setting);
    apply("light");
    apply(setting);
    EXPECT_EQ(theme().is_dark(), dark);
    EXPECT_EQ(theme().follows_system,
              setting != std::string("light") && setting != std::string("dark"));
    EXPECT_EQ(drawn("page"), rgb_to_hsla(dark ? 0x0D0E10 : 0xFAFAFA));
  }
}

TEST_F(AppThemeTest, RolesOutsideThePaletteKeepTheLibrarysDefaultForTheMode) {
  for (const char* setting : {"light", "dark"}) {
    apply(setting);
    const ThemeColors library = ThemeColors::defaults(theme().mode);
    EXPECT_EQ(theme().colors.table_header_background, library.table_header_background);
    EXPECT_EQ(theme().colors.scrollbar_thumb, library.scrollbar_thumb);
    EXPECT_NE(theme().colors.window_background, library.window_background);
  }
}

TEST_F(AppThemeTest, FontsChangeOnlyWhenTheBuiltInOnesLoaded) {
  widgets::update_theme(app_, [](widgets::Theme& t) {
    t.font_family = "Sans Of The Library";
    t.mono_font_family = "Mono Of The Library";
  });
  apply("light");
  EXPECT_EQ(theme().font_family, "Sans Of The Library");
  EXPECT_EQ(theme().mono_font_family, "Mono Of The Library");
  EXPECT_EQ(theme().font_size, 13);
  EXPECT_EQ(theme().radius, 8);
  EXPECT_EQ(theme().radius_large, 10);

  BUILTIN_FONTS_LOADED = true;
  apply("dark");
  EXPECT_EQ(theme().font_family, "Inter");
  EXPECT_EQ(theme().mono_font_family, "Geist Mono");
}

TEST_F(AppThemeTest, FollowingTheSystemRepaintsLiveOnceAndNotWhenSet) {
  apply("");
  ASSERT_FALSE(theme().is_dark());
  EXPECT_EQ(drawn("chip"), rgb_to_hsla(0x0F6A35));

  const int before = notified_;
  platform_window().simulate_appearance(WindowAppearance::Dark);
  draw();
  EXPECT_TRUE(theme().is_dark());
  // The library's switch, then the palette painted over it: and no more.
  EXPECT_EQ(notified_, before + 2);
  EXPECT_EQ(theme().colors.window_background, rgb_to_hsla(DARK_PALETTE[0]));
  EXPECT_EQ(theme().colors.input_border, (Hsla{0, 0, 1, 0.14f}));
  EXPECT_EQ(theme().radius, 8);
  EXPECT_EQ(drawn("page"), rgb_to_hsla(0x0D0E10));
  EXPECT_EQ(drawn("chip"), rgb_to_hsla(0x4ADE80));

  apply("light");
  platform_window().simulate_appearance(WindowAppearance::Light);
  platform_window().simulate_appearance(WindowAppearance::Dark);
  draw();
  EXPECT_FALSE(theme().is_dark());
  EXPECT_EQ(drawn("page"), rgb_to_hsla(0xFAFAFA));
  EXPECT_EQ(drawn("chip"), rgb_to_hsla(0x0F6A35));
}

}  // namespace
}  // namespace kestrov_ide::kit
