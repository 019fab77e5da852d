#include "toolkit/renderer/renderer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "toolkit/renderer/renderer_scene_fixture.h"
#include "toolkit/scene/path_builder.h"

namespace toolkit::gl {
namespace {

using namespace scene_test;

TEST_F(RendererScenes, RoundedBoxWithBorderAndShadowInBothThemes) {
  for (const Theme& theme : {LIGHT, DARK}) {
    SCOPED_TRACE(theme.name);
    DisplayList list;
    list.push(
        ShadowItem{{{40, 30}, {120, 80}}, Corners<float>::all(16), rgba(0, 0.5f), {0, 8}, 16});
    list.push(QuadItem{{{40, 30}, {120, 80}},
                       {rgb(0x3366ff), {}},
                       Corners<float>::all(16),
                       Edges<float>::all(4),
                       rgb(0xff0000)});
    RgbaImage image = draw(list, theme.background);
    RgbaImage::Pixel background{static_cast<std::uint8_t>(theme.background.r * 255 + 0.5f),
                                static_cast<std::uint8_t>(theme.background.g * 255 + 0.5f),
                                static_cast<std::uint8_t>(theme.background.b * 255 + 0.5f), 255};
    EXPECT_TRUE(pixel_near(image, 100, 70, {0x33, 0x66, 0xff, 255}));  // fill
    EXPECT_TRUE(pixel_near(image, 100, 31, {255, 0, 0, 255}));         // top border
    EXPECT_TRUE(pixel_near(image, 41, 70, {255, 0, 0, 255}));          // left border
    EXPECT_TRUE(pixel_near(image, 10, 10, background));                // far away
    // The rounded corner leaves the box's corner pixel to what is under it (the shadow
    // is faint that high up).
    EXPECT_LT(channel_distance(image.at(41, 31), background), 40);
    // Below the box the shadow darkens the background, more near the box.
    auto near = image.at(100, 116), far = image.at(100, 140);
    EXPECT_LT(near.r, background.r * 0.8);
    EXPECT_LE(near.r, far.r);
    EXPECT_GT(far.r, background.r / 2);
  }
}

TEST_F(RendererScenes, DashedBordersGradientsAndInsetShadows) {
  DisplayList list;
  QuadItem dashed{{{10, 10}, {100, 40}}, {rgb(0xffffff), {}}, {},
                  Edges<float>::all(2),  rgb(0x000000),       BorderStyle::Dashed};
  list.push(dashed);
  // Left to right from red to blue.
  list.push(QuadItem{{{10, 60}, {100, 30}},
                     {{}, LinearGradient{90, {rgb(0xff0000), 0}, {rgb(0x0000ff), 1}}}});
  list.push(QuadItem{{{130, 10}, {100, 80}}, {rgb(0xffffff), {}}});
  list.push(ShadowItem{{{130, 10}, {100, 80}}, {}, rgb(0x000000), {}, 0, 10, true});
  // A gradient keeps its border; top to bottom from white to black.
  list.push(QuadItem{{{130, 100}, {100, 50}},
                     {{}, LinearGradient{180, {rgb(0xffffff), 0}, {rgb(0x000000), 1}}},
                     {},
                     Edges<float>::all(3),
                     rgb(0xffff00)});
  RgbaImage image = draw(list);
  EXPECT_TRUE(pixel_near(image, 131, 125, {255, 255, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 180, 148, {255, 255, 0, 255}));
  EXPECT_GT(image.at(180, 105).r, 220);
  EXPECT_NEAR(image.at(180, 125).r, 128, 12);
  EXPECT_LT(image.at(180, 145).r, 35);

  // Dashes along the top edge: 4 px on, 4 px off.
  int on = 0, off = 0;
  for (int x = 12; x < 100; ++x) (image.at(x, 11).r < 60 ? on : off)++;
  EXPECT_GT(on, 30);
  EXPECT_GT(off, 30);
  EXPECT_TRUE(pixel_near(image, 60, 30, {255, 255, 255, 255}));

  auto left = image.at(12, 75), right = image.at(107, 75), middle = image.at(60, 75);
  EXPECT_GT(left.r, 240);
  EXPECT_LT(left.b, 15);
  EXPECT_GT(right.b, 240);
  EXPECT_LT(right.r, 15);
  EXPECT_NEAR(middle.r, middle.b, 12);

  // The inset shadow (10 px spread, no blur) darkens a 10 px frame inside the box.
  EXPECT_TRUE(pixel_near(image, 134, 50, {0, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 180, 50, {255, 255, 255, 255}));
}

TEST_F(RendererScenes, TextInBothFontsWithVietnameseAndEmoji) {
  for (const Theme& theme : {LIGHT, DARK}) {
    SCOPED_TRACE(theme.name);
    DisplayList list;
    list.push(run("Tiếng Việt: ưu đãi", Font{"Inter"}, 16, {8, 30}, theme.text));
    list.push(run("mã = 0x1f; // ổn", Font{"Geist Mono"}, 14, {8, 60}, theme.text));
    list.push(run("🔇 tắt tiếng", Font{"Inter"}, 18, {8, 100}, theme.text));
    list.push(UnderlineItem{{8, 104}, 120, 1, theme.text});
    RgbaImage image = draw(list, theme.background);
    expect_matches_reference(image, std::string("text_") + theme.name);

    // The emoji brings its own colours: some of its pixels are far from grey.
    int coloured = 0;
    for (int y = 80; y < 104; ++y) {
      for (int x = 8; x < 32; ++x) {
        auto p = image.at(x, y);
        if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80) ++coloured;
      }
    }
    EXPECT_GT(coloured, 40);
  }
}

TEST_F(RendererScenes, TextAtScaleTwoIsRasterisedAtTwiceTheSize) {
  for (const char* family : {"Inter", "Geist Mono"}) {
    SCOPED_TRACE(family);
    DisplayList list;
    list.push(run("Đã lưu", Font{family}, 13, {4, 20}, rgb(0x000000)));
    Bounds single = ink_bounds(draw(list));
    Bounds doubled = ink_bounds(draw(list, LIGHT.background, 2));
    ASSERT_GT(single.size.width, 20);
    EXPECT_NEAR(doubled.size.width, 2 * single.size.width, 3);
    EXPECT_NEAR(doubled.size.height, 2 * single.size.height, 3);
    EXPECT_NEAR(doubled.origin.x, 2 * single.origin.x, 2);
    // Glyphs drawn from bitmaps of the device size stay sharp: most inked pixels are
    // nearly black rather than smeared grey.
    RgbaImage image = draw(list, LIGHT.background, 2);
    int dark = 0, inked = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        auto r = image.at(x, y).r;
        if (r < 200) ++inked;
        if (r < 60) ++dark;
      }
    }
    EXPECT_GT(dark * 2, inked);
  }
  DisplayList both;
  both.push(run("Tiếng Việt: ưu đãi", Font{"Inter"}, 13, {4, 18}, LIGHT.text));
  both.push(run("mã = 0x1f; // ổn", Font{"Geist Mono"}, 12, {4, 40}, LIGHT.text));
  both.push(run("🔇 tắt tiếng", Font{"Inter"}, 13, {4, 64}, LIGHT.text));
  expect_matches_reference(draw(both, LIGHT.background, 2), "text_scale_two");
}

// Glyphs too many for the atlas: it is emptied and filled again within the frame. The
// same text drawn before and after that looks the same (nothing samples stale places).
TEST_F(RendererScenes, GlyphsKeepTheirPlacesWhenTheAtlasFillsUp) {
  limits.glyph_pages = 1;
  DisplayList list;
  list.push(run("Đã lưu 42", Font{"Inter"}, 14, {10, 40}, rgb(0x000000)));
  list.push(run("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", Font{"Inter"},
                300, {0, -600}, rgb(0x000000)));
  list.push(run("Đã lưu 42", Font{"Inter"}, 14, {10, 90}, rgb(0x000000)));
  RgbaImage image = draw(list);
  int differing = 0;
  for (int y = 20; y < 50; ++y) {
    for (int x = 0; x < 120; ++x) differing += image.at(x, y) != image.at(x, y + 50);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink_bounds(image).size.width, 40);
}

TEST_F(RendererScenes, TintedSvgIconTurnedAndAtScaleTwo) {
  DisplayList list;
  list.push(SvgItem{{{10, 10}, {48, 48}}, "icons/circle.svg", rgb(0xff0000)});
  // A missing icon draws nothing (and is logged once).
  list.push(SvgItem{{{70, 10}, {48, 48}}, "icons/missing.svg", rgb(0xff0000)});
  // A quarter turn clockwise takes the left half to the top.
  list.push(SvgItem{{{130, 10}, {48, 48}},
                    "icons/left-half.svg",
                    rgb(0x0000ff),
                    {{1, 1}, std::numbers::pi_v<float> / 2, {}}});
  // Half size about its centre.
  list.push(
      SvgItem{{{10, 80}, {48, 48}}, "icons/circle.svg", rgb(0xff0000), {{0.5f, 0.5f}, 0, {}}});
  RgbaImage image = draw(list);
  EXPECT_TRUE(pixel_near(image, 34, 104, {255, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 34, 87, {255, 255, 255, 255}));
  EXPECT_TRUE(pixel_near(image, 140, 20, {0, 0, 255, 255}));
  EXPECT_TRUE(pixel_near(image, 168, 20, {0, 0, 255, 255}));
  EXPECT_TRUE(pixel_near(image, 140, 48, {255, 255, 255, 255}));
  EXPECT_TRUE(pixel_near(image, 34, 34, {255, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 11, 11, {255, 255, 255, 255}));  // outside the circle
  EXPECT_TRUE(pixel_near(image, 94, 34, {255, 255, 255, 255}));

  // At scale 2 the same list covers twice the device pixels.
  RgbaImage doubled = draw(list, LIGHT.background, 2);
  EXPECT_TRUE(pixel_near(doubled, 68, 68, {255, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(doubled, 24, 24, {255, 255, 255, 255}));
  EXPECT_TRUE(pixel_near(doubled, 98, 68, {255, 0, 0, 255}));
}

TEST_F(RendererScenes, ClippedScrolledListAndOpacityLayers) {
  DisplayList list;
  // A list box 100 × 60 with rounded corners, scrolled by 10: rows of 20 px from y=0.
  list.push(PushClipItem{{{20, 20}, {100, 60}}, Corners<float>::all(12)});
  for (int row = 0; row < 6; ++row) {
    Hsla color = row % 2 ? rgb(0x00aa00) : rgb(0x0000aa);
    list.push(QuadItem{{{20, 10.0f + 20 * row}, {100, 20}}, {color, {}}});
  }
  // A nested clip keeps its own square corners inside the outer one.
  list.push(PushClipItem{{{60, 40}, {20, 20}}, {}});
  list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xff0000), {}}});
  list.push(PopClipItem{});
  list.push(PopClipItem{});
  // Half-opaque black over white, and a layer inside a layer.
  list.push(PushOpacityItem{0.5f});
  list.push(QuadItem{{{150, 20}, {30, 30}}, {rgb(0x000000), {}}});
  list.push(PushOpacityItem{0.5f});
  list.push(QuadItem{{{190, 20}, {30, 30}}, {rgb(0x000000), {}}});
  list.push(PopOpacityItem{});
  list.push(PopOpacityItem{});
  list.push(QuadItem{{{150, 60}, {30, 30}}, {rgb(0x000000), {}}});
  // Two overlapping boxes in one half-opaque layer: flattened first, so the overlap is
  // no darker than either box.
  list.push(PushOpacityItem{0.5f});
  list.push(QuadItem{{{190, 60}, {30, 30}}, {rgb(0x000000), {}}});
  list.push(QuadItem{{{200, 70}, {30, 30}}, {rgb(0x000000), {}}});
  list.push(PopOpacityItem{});
  RgbaImage image = draw(list);

  EXPECT_TRUE(pixel_near(image, 70, 15, {255, 255, 255, 255}));  // above the clip
  EXPECT_TRUE(pixel_near(image, 30, 25, {0, 0, 0xaa, 255}));     // first row, partly shown
  EXPECT_TRUE(pixel_near(image, 30, 35, {0, 0xaa, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 70, 50, {255, 0, 0, 255}));  // nested clip
  EXPECT_TRUE(pixel_near(image, 90, 45, {0, 0xaa, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 70, 85, {255, 255, 255, 255}));  // below the clip
  EXPECT_TRUE(pixel_near(image, 21, 21, {255, 255, 255, 255}));  // the clip's round corner
  EXPECT_TRUE(pixel_near(image, 165, 35, {128, 128, 128, 255}));
  EXPECT_TRUE(pixel_near(image, 205, 35, {191, 191, 191, 255}));
  EXPECT_TRUE(pixel_near(image, 165, 75, {0, 0, 0, 255}));  // after the layers
  EXPECT_TRUE(pixel_near(image, 195, 65, {128, 128, 128, 255}));
  EXPECT_TRUE(pixel_near(image, 210, 80, {128, 128, 128, 255}));
  EXPECT_TRUE(pixel_near(image, 225, 95, {128, 128, 128, 255}));
}

TEST_F(RendererScenes, PathsAndPictures) {
  DisplayList list;
  list.push(*PathBuilder().move_to({10, 10}).line_to({90, 10}).line_to({10, 90}).close().fill(
      rgb(0x008800)));
  list.push(*PathBuilder().move_to({100, 100}).line_to({200, 100}).stroke(rgb(0x000088), {4, 4}));
  // A 2 × 1 picture, red then blue, stretched over 40 × 20. It is read from a FIFO, so it
  // cannot be decoded before the test writes its bytes.
  RgbaImage picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  auto folder = std::filesystem::temp_directory_path();
  const std::string name = "kestrov_renderer_picture_" + std::to_string(::getpid());
  auto file = folder / (name + ".png");
  auto fifo = folder / (name + ".fifo");
  ASSERT_TRUE(sdl::write_png(file, picture).has_value());
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  list.push(ImageItem{{{120, 20}, {40, 20}}, fifo.string(), false, ObjectFit::Fill});
  list.push(ImageItem{{{120, 50}, {40, 20}}, "/nonexistent/picture.png", false});
  // Pictures are decoded away from the drawing thread: the first frame leaves out what is
  // not ready and says so (the missing file may already have failed); once they are ready a
  // frame shows them.
  RgbaImage first = draw(list);
  EXPECT_GE(renderer->last_frame().pictures_pending, 1u);
  EXPECT_LE(renderer->last_frame().pictures_pending, 2u);
  EXPECT_TRUE(pixel_near(first, 122, 30, {255, 255, 255, 255}));
  {
    std::ifstream png(file, std::ios::binary);
    std::ofstream(fifo, std::ios::binary) << png.rdbuf();
  }
  renderer->finish_pictures();
  RgbaImage image = draw(list);
  EXPECT_EQ(renderer->last_frame().pictures_pending, 0u);
  std::filesystem::remove(file);
  std::filesystem::remove(fifo);

  EXPECT_TRUE(pixel_near(image, 20, 20, {0, 0x88, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 80, 80, {255, 255, 255, 255}));  // beyond the diagonal
  EXPECT_TRUE(pixel_near(image, 150, 100, {0, 0, 0x88, 255}));
  EXPECT_TRUE(pixel_near(image, 150, 105, {255, 255, 255, 255}));
  EXPECT_TRUE(pixel_near(image, 122, 30, {255, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(image, 158, 30, {0, 0, 255, 255}));
  EXPECT_TRUE(pixel_near(image, 140, 60, {255, 255, 255, 255}));
}

}  // namespace
}  // namespace toolkit::gl
