#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"
#include "toolkit/renderer/first_frame_shot.h"

namespace toolkit::gl {
namespace {

using namespace std::chrono_literals;

// A 40 × 30 red box, then a caption.
struct BoxAndCaption {
  AnyElement render(Window&, Context<BoxAndCaption>&) {
    return div()
        .size_full()
        .flex()
        .flex_row()
        .text_color(rgb(0x000000))
        .text_size(px(24))
        .child(div().w(px(40)).h(px(30)).bg(rgb(0xff0000)))
        .child("Đã lưu");
  }
};

class ScaledX11Desktop : public sdl::X11Desktop {
 protected:
  // What a window of `size` shows after its first frame.
  std::optional<RgbaImage> shoot(Size size) {
    std::optional<RgbaImage> shot;
    QuitWatchdog watchdog(*platform, 10s);
    Application(platform).run([&](App& cx) { shoot_first_frame<BoxAndCaption>(cx, size, shot); });
    return shot;
  }
};

bool red(const RgbaImage& image, int x, int y) {
  return image.at(x, y) == RgbaImage::Pixel{255, 0, 0, 255};
}

// Dark pixels right of the box, and how many aligned 2 × 2 blocks of them are not one
// flat colour.
std::pair<int, int> text_pixels(const RgbaImage& image, int from_x) {
  int dark = 0, mixed_blocks = 0;
  for (int y = 0; y + 1 < image.height; y += 2) {
    for (int x = from_x; x + 1 < image.width; x += 2) {
      auto a = image.at(x, y), b = image.at(x + 1, y), c = image.at(x, y + 1),
           d = image.at(x + 1, y + 1);
      for (auto p : {a, b, c, d}) dark += p.g < 128;
      mixed_blocks += !(a == b && b == c && c == d);
    }
  }
  return {dark, mixed_blocks};
}

TEST_F(ScaledX11Desktop, AtScaleTwoBoxesAndGlyphsAreDrawnWithTheDevicesPixels) {
  auto one = shoot({160, 50});
  ASSERT_TRUE(one.has_value());
  restart_with_resources("Xft.dpi:\t192\n");
  ASSERT_TRUE(platform);
  ASSERT_EQ(platform->content_scale(), 2);
  auto two = shoot({160, 50});
  ASSERT_TRUE(two.has_value());

  ASSERT_EQ(one->width, 160);
  ASSERT_EQ(two->width, 320);
  ASSERT_EQ(two->height, 100);
  EXPECT_TRUE(red(*one, 39, 29));
  EXPECT_FALSE(red(*one, 39, 30));
  EXPECT_TRUE(red(*two, 79, 59)) << "the box covers 80 × 60 device pixels";
  EXPECT_FALSE(red(*two, 79, 60));
  EXPECT_FALSE(red(*two, 80, 59));

  int dark_one = text_pixels(*one, 40).first;
  auto [dark_two, mixed_two] = text_pixels(*two, 80);
  ASSERT_GT(dark_one, 20);
  EXPECT_GT(dark_two, dark_one * 3) << "four times the area, give or take the edges";
  EXPECT_LT(dark_two, dark_one * 5);
  // Glyphs rasterised at the device's size have edges inside 2 × 2 blocks; the 1×
  // glyphs enlarged would not.
  EXPECT_GT(mixed_two, 20);
}

}  // namespace
}  // namespace toolkit::gl
