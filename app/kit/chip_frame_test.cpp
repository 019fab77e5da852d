#include "app/kit/chip_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::BoxShadow;
using toolkit::px;
using toolkit::rgba;
using widgets::ThemeMode;

class ChipFrameTest : public testing::BuilderTest {};

TEST_F(ChipFrameTest, LooksLikeASecondaryButtonInEachMode) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return chip_frame("activity", app).child("Working");
    });
    const bool dark = mode == ThemeMode::Dark;
    const toolkit::ElementRecord& frame = element("activity");
    EXPECT_EQ(frame.bounds.size.height, 28);
    EXPECT_EQ(frame.text_style.color, rgb_to_hsla(dark ? 0xBABDC6 : 0x52525B));
    EXPECT_EQ(frame.text_style.text.font_size, 12.5f);
    EXPECT_EQ(frame.text_style.text.font.weight, 500);

    const toolkit::QuadItem& box = quad("activity");
    EXPECT_EQ(box.background.color, dark ? rgba(0xffffff, 0.055f) : rgba(0xffffff, 1));
    EXPECT_EQ(box.border_color, dark ? rgba(0xffffff, 0.075f) : rgba(0x000000, 0.08f));
    EXPECT_EQ(box.border_widths, toolkit::Edges<float>::all(1));
    EXPECT_EQ(box.corner_radii, toolkit::Corners<float>::all(8));

    const std::vector<BoxShadow> shadows =
        dark ? std::vector<BoxShadow>{{rgba(0xffffff, 0.085f), {0, 1}, 0, 0, true},
                                      {rgba(0x000000, 0.28f), {0, 1}, 2.5f, 0, false}}
             : std::vector<BoxShadow>{{rgba(0x000000, 0.03f), {0, -1}, 0, 0, true},
                                      {rgba(0x000000, 0.07f), {0, 1}, 2, 0, false}};
    EXPECT_EQ(frame.style.shadows, shadows);
    // The text starts after the 10-px padding and the hairline.
    EXPECT_EQ(glyphs().front()->glyphs.front().origin.x, frame.bounds.origin.x + 11);
  }
}

TEST_F(ChipFrameTest, ChildrenInheritTheGreyUnlessTheySetTheirOwn) {
  const toolkit::Hsla own = rgb_to_hsla(0x3DFF8A);
  draw(ThemeMode::Light, [own](toolkit::App& app) -> toolkit::AnyElement {
    return chip_frame("activity", app)
        .child(toolkit::div().id("plain").child("2 running"))
        .child(toolkit::div().id("own").text_color(own).child("live"));
  });
  EXPECT_EQ(element("plain").text_style.color, rgb_to_hsla(0x52525B));
  EXPECT_EQ(element("own").text_style.color, own);
  // Six px between the children, and both centred on the 28-px row.
  const toolkit::Bounds plain = bounds("plain");
  const toolkit::Bounds live = bounds("own");
  EXPECT_EQ(live.origin.x, plain.origin.x + plain.size.width + 6);
  EXPECT_EQ(plain.origin.y + plain.size.height / 2, bounds("activity").origin.y + 14);
}

}  // namespace
}  // namespace kestrov_ide::kit
