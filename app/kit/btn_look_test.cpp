#include "app/kit/btn_look.h"

#include <gtest/gtest.h>

#include "app/kit/palette.h"

namespace kestrov_ide::kit {
namespace {

using toolkit::Hsla;

constexpr BtnVariant VARIANTS[] = {BtnVariant::Primary, BtnVariant::Secondary,
                                   BtnVariant::Soft,    BtnVariant::Ghost,
                                   BtnVariant::Danger,  BtnVariant::DangerSolid};

TEST(BtnLook, SizesStepTheirGapAndPaddingAndKeepTheirHeights) {
  const float heights[] = {24, 28, 34};
  for (int step = 0; step < 3; ++step) {
    const BtnMetrics m = btn_metrics(static_cast<BtnSize>(step));
    EXPECT_EQ(m.height, heights[step]);
    EXPECT_EQ(m.gap, 4.5f + step);
    EXPECT_EQ(m.padding_x, 8.0f + 3 * step);
    EXPECT_EQ(m.icon, step == 0 ? 14 : 16);
    EXPECT_EQ(m.spinner, step == 2 ? 16 : 12);
  }
}

TEST(BtnLook, SelectedTintsOnlySecondaryAndGhostWithTheBrand) {
  for (bool dark : {false, true}) {
    for (BtnVariant variant : VARIANTS) {
      SCOPED_TRACE(::testing::Message() << int(variant) << (dark ? " dark" : " light"));
      const BtnColors plain = btn_colors(variant, dark, false, false);
      const BtnColors selected = btn_colors(variant, dark, true, false);
      const bool tints = variant == BtnVariant::Secondary || variant == BtnVariant::Ghost;
      EXPECT_EQ(plain != selected, tints);
      if (tints) {
        EXPECT_EQ(selected.text, rgb_to_hsla(dark ? 0xA9B8FF : 0x2A45D8));
        EXPECT_GT(selected.background.a, 0) << "tinted even at rest";
      }
    }
  }
}

TEST(BtnLook, DisabledSolidButtonsTurnOneStillGreyAndTheOthersKeepTheirColours) {
  for (bool dark : {false, true}) {
    const BtnColors grey = btn_colors(BtnVariant::Primary, dark, false, true);
    EXPECT_EQ(btn_colors(BtnVariant::DangerSolid, dark, true, true), grey);
    EXPECT_EQ(grey.background, grey.hover_background) << "no hover change";
    EXPECT_EQ(grey.text, grey.hover_text);
    EXPECT_EQ(grey.text, rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D));
    EXPECT_EQ(grey.background, (dark ? Hsla{0, 0, 1, 0.065f} : Hsla{0, 0, 0, 0.06f}));
    for (BtnVariant variant : VARIANTS) {
      const bool solid = variant == BtnVariant::Primary || variant == BtnVariant::DangerSolid;
      EXPECT_EQ(btn_dims_when_disabled(variant), !solid);
      if (!solid) {
        EXPECT_EQ(btn_colors(variant, dark, false, true), btn_colors(variant, dark, false, false));
      }
      EXPECT_TRUE(btn_shadows(variant, dark, true).empty());
    }
  }
}

TEST(BtnLook, OnlyRaisedVariantsCastShadowsAndTheyDeepenInDarkMode) {
  EXPECT_TRUE(btn_shadows(BtnVariant::Soft, false, false).empty());
  EXPECT_TRUE(btn_shadows(BtnVariant::Ghost, true, false).empty());
  EXPECT_TRUE(btn_shadows(BtnVariant::Danger, true, false).empty());
  for (BtnVariant variant : {BtnVariant::Primary, BtnVariant::Secondary, BtnVariant::DangerSolid}) {
    SCOPED_TRACE(int(variant));
    const auto light = btn_shadows(variant, false, false);
    const auto dark = btn_shadows(variant, true, false);
    ASSERT_EQ(light.size(), dark.size());
    EXPECT_TRUE(light.front().inset) << "a lit edge first";
    for (std::size_t i = 1; i < light.size(); ++i) EXPECT_GT(dark[i].color.a, light[i].color.a);
  }
  const auto primary = btn_shadows(BtnVariant::Primary, true, false);
  ASSERT_EQ(primary.size(), 3u);
  EXPECT_EQ(primary[1].color, (Hsla{0, 0, 0, 0.34f}));
  EXPECT_EQ(primary[2], (toolkit::BoxShadow{rgb_to_hsla(0x3B5BFD).fade(0.28f), {0, 2}, 8, -1}));
}

}  // namespace
}  // namespace kestrov_ide::kit
