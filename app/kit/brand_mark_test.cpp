#include "app/kit/brand_mark.h"

#include <gtest/gtest.h>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using widgets::ThemeMode;

class BrandMarkTest : public testing::BuilderTest {};

TEST_F(BrandMarkTest, ATileOfTheSizeWithCornersOfFourteenSixtyFourths) {
  struct Case {
    float size, radius;
  };
  for (auto [size, radius] : {Case{52, 11.375f}, Case{22, 4.8125f}, Case{18, 3.9375f}}) {
    SCOPED_TRACE(size);
    draw(ThemeMode::Light, [size](toolkit::App& app) -> toolkit::AnyElement {
      return brand_mark(size, app).id("mark");
    });
    const toolkit::QuadItem& tile = quad("mark");
    EXPECT_EQ(tile.bounds.size, (toolkit::Size{size, size}));
    EXPECT_EQ(tile.corner_radii, toolkit::Corners<float>::all(radius));
  }
}

TEST_F(BrandMarkTest, LayersAreTheSameInBothModesAndOnlyDarkHasABorder) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode,
         [](toolkit::App& app) -> toolkit::AnyElement { return brand_mark(52, app).id("mark"); });
    const bool dark = mode == ThemeMode::Dark;
    const toolkit::QuadItem& tile = quad("mark");
    EXPECT_EQ(tile.background.color, rgb_to_hsla(0x0E1411));
    EXPECT_EQ(tile.border_widths, toolkit::Edges<float>::all(dark ? 1 : 0));
    if (dark) {
      EXPECT_EQ(tile.border_color, rgb_to_hsla(0x30323A));
    }

    // The cursor is painted over the chevron, each filling the tile inside its border.
    const auto layers = all<toolkit::SvgItem>();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->path, "brand/arms.svg");
    EXPECT_EQ(layers[1]->path, "brand/cursor.svg");
    EXPECT_EQ(layers[0]->color, rgb_to_hsla(0xE8F2EA));
    EXPECT_EQ(layers[1]->color, rgb_to_hsla(0x3DFF8A));
    const float inset = dark ? 1 : 0;
    const toolkit::Bounds inside{{tile.bounds.origin.x + inset, tile.bounds.origin.y + inset},
                                 {52 - 2 * inset, 52 - 2 * inset}};
    for (const toolkit::SvgItem* layer : layers) EXPECT_EQ(layer->bounds, inside);
  }
}

TEST_F(BrandMarkTest, ColoursMatchTheirHslaValues) {
  struct Case {
    std::uint32_t rgb;
    toolkit::Hsla hsla;
  };
  for (auto [rgb, hsla] : {Case{0x0E1411, {0.4166667f, 0.1764706f, 0.0666667f, 1}},
                           Case{0xE8F2EA, {0.3666667f, 0.2777778f, 0.9294118f, 1}},
                           Case{0x3DFF8A, {0.3994845f, 1, 0.6196079f, 1}}}) {
    const toolkit::Hsla got = rgb_to_hsla(rgb);
    EXPECT_NEAR(got.h, hsla.h, 1e-6f);
    EXPECT_NEAR(got.s, hsla.s, 1e-6f);
    EXPECT_NEAR(got.l, hsla.l, 1e-6f);
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
