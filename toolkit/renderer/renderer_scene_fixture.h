#pragma once

// What the renderer's scene tests share: a window of SDL's offscreen driver to draw
// into and read back, and ways to compare what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "toolkit/platform_sdl/gl_driver.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/gpu_cache.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/text/text_system.h"

namespace toolkit::gl::scene_test {

constexpr std::string_view CIRCLE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
    R"(<circle cx="12" cy="12" r="10" fill="black"/></svg>)";

// The left half of the icon's box.
constexpr std::string_view LEFT_HALF_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
    R"(<rect x="0" y="0" width="12" height="24" fill="black"/></svg>)";

struct Theme {
  const char* name;
  sdl::ClearColor background;
  Hsla text;
};
inline const Theme LIGHT{"light", {1, 1, 1, 1}, rgb(0x1a1a1a)};
inline const Theme DARK{"dark", {0.11f, 0.11f, 0.12f, 1}, rgb(0xf0f0f0)};

inline int channel_distance(RgbaImage::Pixel a, RgbaImage::Pixel b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// How far apart the two pictures are at the pixel where they differ most.
inline int largest_difference(const RgbaImage& a, const RgbaImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      largest = std::max({largest, channel_distance(a.at(x, y), b.at(x, y)),
                          std::abs(a.at(x, y).a - b.at(x, y).a)});
    }
  }
  return largest;
}

inline ::testing::AssertionResult pixel_near(const RgbaImage& image, int x, int y,
                                             RgbaImage::Pixel expected, int tolerance = 3) {
  auto actual = image.at(x, y);
  if (channel_distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << int(actual.r) << "," << int(actual.g) << ","
         << int(actual.b) << ", expected " << int(expected.r) << "," << int(expected.g) << ","
         << int(expected.b);
}

// Real drawing without a display: SDL's offscreen driver with EGL on Mesa's software
// renderer. A scene is drawn into a window and read back.
class RendererScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl::keep_gl_driver_loaded());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto created = sdl::SdlPlatform::create();
    ASSERT_TRUE(created.has_value()) << created.error().text;
    platform = *created;
    assets.add("icons/circle.svg", CIRCLE_SVG);
    assets.add("icons/left-half.svg", LEFT_HALF_SVG);
    auto opened = platform->open_window(WindowOptions().bounds({{0, 0}, {240, 160}}));
    ASSERT_TRUE(opened.has_value()) << opened.error().text;
    window = std::move(*opened);
  }

  sdl::SdlWindow& sdl_window() { return static_cast<sdl::SdlWindow&>(*window); }

  RgbaImage draw(const DisplayList& list, sdl::ClearColor background = LIGHT.background,
                 float scale = 1) {
    return draw_in(sdl_window(), renderer, list, background, scale);
  }

  // Draws with `target`'s renderer, made on first use with the fixture's cache.
  RgbaImage draw_in(sdl::SdlWindow& target, std::unique_ptr<Renderer>& target_renderer,
                    const DisplayList& list, sdl::ClearColor background = LIGHT.background,
                    float scale = 1) {
    target.present(list);
    target.set_clear_color(background);
    target.set_painter([&](const DisplayList& presented, Size pixels, float) {
      if (!cache) cache = std::make_shared<GpuCache>(text.fonts(), &assets, limits);
      if (!target_renderer) {
        auto made = Renderer::create(cache);
        ASSERT_TRUE(made.has_value()) << made.error().text;
        target_renderer = std::move(*made);
      }
      target_renderer->draw(presented, pixels, scale);
      EXPECT_EQ(target_renderer->last_frame().gl_errors, 0u);
    });
    return shoot(target);
  }

  // What `target` shows, drawn by its painter.
  RgbaImage shoot(sdl::SdlWindow& target) {
    auto shot = target.screenshot();
    EXPECT_TRUE(shot.has_value()) << shot.error().text;
    // KESTROV_SCENE_DIR=<folder> keeps every scene drawn, to look at.
    if (const char* dir = std::getenv("KESTROV_SCENE_DIR"); dir && shot) {
      auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      auto path = std::filesystem::path(dir) /
                  (std::string(test->name()) + "_" + std::to_string(++drawn) + ".png");
      EXPECT_TRUE(sdl::write_png(path, *shot).has_value());
    }
    return shot ? *shot : RgbaImage{};
  }

  // Glyphs of `text` laid out on one line with its baseline at `origin`.
  GlyphRunItem run(std::string_view line, const Font& font, float size, Point origin, Hsla color) {
    GlyphRunItem item{size, color, {}};
    auto shaped = text.shape(line, font, size);
    for (const ShapedGlyph& g : shaped->glyphs) {
      item.glyphs.push_back({g.font, g.id, {origin.x + g.x + g.x_offset, origin.y + g.y_offset}});
    }
    return item;
  }

  TextSystem text;
  MemoryAssetSource assets;
  std::shared_ptr<sdl::SdlPlatform> platform;
  std::unique_ptr<PlatformWindow> window;
  CacheLimits limits;
  // Declared after the window: let go of while its context is still there.
  std::shared_ptr<GpuCache> cache;
  std::unique_ptr<Renderer> renderer;
  int drawn = 0;
};

// Compares with a stored picture (rendering differs slightly between Mesa versions:
// a few pixels may differ a little). KESTROV_UPDATE_REFERENCES=1 stores it anew.
inline void expect_matches_reference(const RgbaImage& image, const std::string& name) {
  auto path = std::filesystem::path(KESTROV_RENDERER_TESTDATA) / (name + ".png");
  if (std::getenv("KESTROV_UPDATE_REFERENCES")) {
    ASSERT_TRUE(sdl::write_png(path, image).has_value());
    return;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no reference picture " << path;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  auto reference = sdl::decode_png(bytes);
  ASSERT_TRUE(reference.has_value()) << reference.error().text;
  ASSERT_EQ(reference->width, image.width);
  ASSERT_EQ(reference->height, image.height);
  int differing = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (channel_distance(image.at(x, y), reference->at(x, y)) > 24) ++differing;
    }
  }
  EXPECT_LE(differing, image.width * image.height / 200)
      << name << ": " << differing << " pixels differ";
  if (differing > image.width * image.height / 200) {
    auto actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
    (void)sdl::write_png(actual, image);
    ADD_FAILURE() << "the picture drawn is in " << actual;
  }
}

// The box around the pixels darker than mid-grey.
inline Bounds ink_bounds(const RgbaImage& image) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y).r >= 128) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  return {{float(x0), float(y0)}, {float(x1 - x0 + 1), float(y1 - y0 + 1)}};
}

}  // namespace toolkit::gl::scene_test
