#include "toolkit/renderer/gpu_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/renderer/renderer_scene_fixture.h"

namespace toolkit::gl {
namespace {

using namespace scene_test;

// A picture file of one colour, removed with the object.
struct PictureFile {
  std::filesystem::path path;
  PictureFile(int index, int size) {
    path = std::filesystem::temp_directory_path() /
           ("kestrov_cache_picture_" + std::to_string(index) + ".png");
    RgbaImage image{size, size, {}};
    for (int i = 0; i < size * size; ++i) {
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(index * 37 % 256),
                           static_cast<std::uint8_t>(index * 91 % 256), 0, 255});
    }
    EXPECT_TRUE(sdl::write_png(path, image).has_value());
  }
  ~PictureFile() { std::filesystem::remove(path); }
  PictureFile(const PictureFile&) = delete;
};

class CacheScenes : public RendererScenes {
 protected:
  DisplayList text_icon_and_picture(const std::string& picture) {
    DisplayList list;
    list.push(run("Đã lưu 42 ✓", Font{"Inter"}, 16, {10, 30}, rgb(0x000000)));
    list.push(SvgItem{{{10, 50}, {32, 32}}, "icons/circle.svg", rgb(0x0000ff)});
    list.push(ImageItem{{{60, 50}, {40, 40}}, picture, false, ObjectFit::Fill});
    return list;
  }
};

// Windows whose contexts share textures draw from one cache: what one window made,
// another uses at once, and it stays usable when the first window is gone.
TEST_F(CacheScenes, WindowsShareGlyphsPicturesAndIcons) {
  PictureFile picture(1, 8);
  DisplayList list = text_icon_and_picture(picture.path.string());
  draw(list);
  renderer->finish_pictures();
  RgbaImage first = draw(list);
  GpuCache::Stats made = cache->stats();
  EXPECT_EQ(made.pictures, 1u);
  EXPECT_EQ(made.icons, 1u);
  EXPECT_GT(made.glyphs, 5u);

  auto opened = platform->open_window(WindowOptions().bounds({{0, 0}, {240, 160}}));
  ASSERT_TRUE(opened.has_value()) << opened.error().text;
  std::unique_ptr<Renderer> other_renderer;
  RgbaImage other = draw_in(static_cast<sdl::SdlWindow&>(**opened), other_renderer, list);
  EXPECT_EQ(other_renderer->last_frame().pictures_pending, 0u);
  GpuCache::Stats shared = cache->stats();
  EXPECT_EQ(shared.glyphs, made.glyphs);
  EXPECT_EQ(shared.glyph_pages, made.glyph_pages);
  EXPECT_EQ(shared.pictures, 1u);
  EXPECT_EQ(shared.icons, 1u);
  EXPECT_EQ(other.pixels, first.pixels);

  // The other window closes before its renderer goes, as when a window of the app
  // closes: the textures it used stay for the window still open.
  opened->reset();
  other_renderer.reset();
  EXPECT_EQ(draw(list).pixels, first.pixels);
}

// Many pictures and icons, each shown once: the cache keeps within its budget and lets
// go of those unused longest, never of one still shown in every frame.
TEST_F(CacheScenes, PicturesAndIconsShownOnceStayWithinBudget) {
  constexpr int SIZE = 16;
  constexpr std::size_t PICTURE_BYTES = SIZE * SIZE * 4;
  limits.picture_bytes = 4 * PICTURE_BYTES;
  limits.icon_bytes = 3 * 24 * 24 * 4;
  PictureFile kept(0, SIZE);
  for (int i = 1; i <= 24; ++i) {
    PictureFile once(i, SIZE);
    DisplayList list;
    list.push(ImageItem{{{10, 10}, {20, 20}}, kept.path.string(), false, ObjectFit::Fill});
    list.push(ImageItem{{{40, 10}, {20, 20}}, once.path.string(), false, ObjectFit::Fill});
    // An icon at a new size each time.
    float side = 16.0f + static_cast<float>(i);
    list.push(SvgItem{{{70, 10}, {side, side}}, "icons/circle.svg", rgb(0x0000ff)});
    draw(list);
    renderer->finish_pictures();
    RgbaImage image = draw(list);
    EXPECT_EQ(renderer->last_frame().pictures_pending, 0u) << "picture " << i;
    EXPECT_TRUE(pixel_near(
        image, 45, 15,
        {static_cast<std::uint8_t>(i * 37 % 256), static_cast<std::uint8_t>(i * 91 % 256), 0, 255}))
        << "picture " << i;
    GpuCache::Stats stats = cache->stats();
    EXPECT_LE(stats.picture_bytes, limits.picture_bytes);
    EXPECT_LE(stats.pictures, 4u);
    EXPECT_LE(stats.icon_bytes, limits.icon_bytes + 40 * 40 * 4);
  }
  EXPECT_TRUE(pixel_near(draw(DisplayList{}), 15, 15, {255, 255, 255, 255}));
  DisplayList again;
  again.push(ImageItem{{{10, 10}, {20, 20}}, kept.path.string(), false, ObjectFit::Fill});
  EXPECT_TRUE(pixel_near(draw(again), 15, 15, {0, 0, 0, 255}));
  EXPECT_EQ(renderer->last_frame().pictures_pending, 0u);
}

// Glyph pages are bounded in number and go once no frame has used them for a while;
// text drawn after that is rasterised again and looks the same.
TEST_F(CacheScenes, GlyphPagesAreBoundedAndLetGoWhenIdle) {
  limits.atlas_size = 256;
  limits.glyph_pages = 2;
  limits.idle_frames = 3;
  DisplayList small;
  small.push(run("Đã lưu 42", Font{"Inter"}, 14, {10, 40}, rgb(0x000000)));
  RgbaImage before = draw(small);
  for (const char* line : {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "abcdefgh", "ijklmnop"}) {
    DisplayList big;
    big.push(run(line, Font{"Inter"}, 60, {0, 100}, rgb(0x000000)));
    draw(big);
    EXPECT_LE(cache->stats().glyph_pages, 2u) << line;
  }
  // Idle pages are looked for every 16 frames.
  for (int frame = 0; frame < 20; ++frame) draw(DisplayList{});
  EXPECT_EQ(cache->stats().glyph_pages, 0u);
  EXPECT_EQ(cache->stats().glyphs, 0u);
  EXPECT_EQ(draw(small).pixels, before.pixels);
}

}  // namespace
}  // namespace toolkit::gl
