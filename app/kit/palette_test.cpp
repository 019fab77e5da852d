#include "app/kit/palette.h"

#include <gtest/gtest.h>

#include "toolkit/app/test_app.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

struct Conversion {
  std::uint32_t rgb;
  float h, s, l;
};

TEST(RgbToHsla, ConvertsByTheRuleAndIgnoresTheTopByte) {
  const Conversion cases[] = {
      {0xFAFAFA, 0, 0, 250.0f / 255.0f},          // light window background
      {0x09090B, 2.0f / 3.0f, 0.1f, 0.0392157f},  // light text: blue wins
      {0xFFFFFF, 0, 0, 1},
      {0x000000, 0, 0, 0},
      {0x808080, 0, 0, 128.0f / 255.0f},
      {0xFF0000, 0, 1, 0.5f},
      {0xFF00FF, 5.0f / 6.0f, 1, 0.5f},  // red branch, negative before the modulo
      {0x00FFFF, 0.5f, 1, 0.5f},         // green and blue tie: the green branch
      {0x52525B, 0.6667f, 0.052f, 0.3392f},
      {0x0F6A35, 0.4029f, 0.7521f, 0.2373f},
      {0x954306, 0.0711f, 0.9226f, 0.3039f},
      {0xAD1F1F, 0.0f, 0.6961f, 0.4f},
      {0x2A45D8, 0.6408f, 0.6905f, 0.5059f},
      {0xBABDC6, 0.625f, 0.0952f, 0.7529f},
      {0x4ADE80, 0.3941f, 0.6916f, 0.5804f},
      {0xFBBF24, 0.1202f, 0.9641f, 0.5627f},
      {0xF87171, 0.0f, 0.906f, 0.7078f},
      {0xA9B8FF, 0.6376f, 1.0f, 0.8314f},
  };
  for (const auto& c : cases) {
    for (std::uint32_t top : {0x00000000u, 0xFF000000u, 0x12000000u}) {
      const toolkit::Hsla got = rgb_to_hsla(c.rgb | top);
      SCOPED_TRACE(::testing::Message() << std::hex << (c.rgb | top));
      EXPECT_NEAR(got.h, c.h, 5e-5);
      EXPECT_NEAR(got.s, c.s, 5e-5);
      EXPECT_NEAR(got.l, c.l, 5e-5);
      EXPECT_EQ(got.a, 1.0f);
      EXPECT_GE(got.h, 0.0f);
      EXPECT_LT(got.h, 1.0f);
    }
  }
}

TEST(Palette, VariantsKeepTheirSharedEntriesAndTheLightBrandRamp) {
  for (const Palette* palette : {&LIGHT_PALETTE, &DARK_PALETTE}) {
    EXPECT_EQ((*palette)[0], (*palette)[10]);
    EXPECT_EQ((*palette)[18], (*palette)[22]);
    for (std::uint32_t value : *palette) EXPECT_EQ(value >> 24, 0u);
  }
  for (std::size_t i = 12; i <= 21; ++i) {
    EXPECT_LT(rgb_to_hsla(LIGHT_PALETTE[i]).l, rgb_to_hsla(LIGHT_PALETTE[i - 1]).l) << i;
  }
}

TEST(Palette, LookupsFollowTheThemesModeAtEachCall) {
  toolkit::TestApp app;
  EXPECT_FALSE(theme_is_dark(app));
  EXPECT_EQ(palette_color(app, 7), rgb_to_hsla(0x09090B));
  EXPECT_EQ(palette_color(app, 24, 0.3f), rgb_to_hsla(0x0F6A35).fade(0.3f));

  widgets::set_theme_mode(app, widgets::ThemeMode::Dark);
  EXPECT_TRUE(theme_is_dark(app));
  EXPECT_EQ(&current_palette(app), &DARK_PALETTE);
  EXPECT_EQ(palette_color(app, 7), rgb_to_hsla(0xF4F4F6));
  EXPECT_TRUE(palette_color(app, PALETTE_SIZE).is_transparent());
}

}  // namespace
}  // namespace kestrov_ide::kit
