// A frame drawn only where its list changed shows what drawing all of it shows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/renderer/renderer_scene_fixture.h"
#include "toolkit/scene/damage.h"
#include "toolkit/scene/path_builder.h"

namespace toolkit::gl {
namespace {

using namespace scene_test;

constexpr Bounds EVERYWHERE{{-1e9f, -1e9f}, {2e9f, 2e9f}};

// What a frame of the scene may differ in.
struct SceneState {
  float caret_x = 60.3f;
  Hsla clipped_fill = rgb(0x3366ff);
  std::string label = "Xin chào";
  float layer_shift = 0;
  float icon_turn = 0;
  Point card{10, 10};
  bool with_path = false;
};

class DamagedFrames : public RendererScenes {
 protected:
  // Boxes with shadows, borders and rounded corners, glyphs, a rounded clip, a
  // translucent layer, an icon, paths and a caret on a grey background.
  DisplayList scene(const SceneState& s) {
    DisplayList list;
    list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xeeeeee), {}}});
    Bounds card{s.card, {100, 50}};
    list.push(ShadowItem{card, Corners<float>::all(8), rgba(0x000000, 0.4f), {0, 3}, 8, 1});
    list.push(QuadItem{
        card, {rgb(0xffffff), {}}, Corners<float>::all(8), Edges<float>::all(1.5f), rgb(0x888888)});
    list.push(run(s.label, Font{"Inter"}, 14, {s.card.x + 10, s.card.y + 30}, LIGHT.text));
    list.push(PushClipItem{{{120.5f, 10}, {110, 70}}, Corners<float>::all(12)});
    list.push(QuadItem{{{100, 0}, {200, 100}}, {s.clipped_fill, {}}});
    list.push(run("clipped text", Font{"Inter"}, 13, {126, 40}, rgb(0xffffff)));
    list.push(UnderlineItem{{126, 44}, 60, 1, rgb(0xffffff)});
    list.push(PopClipItem{});
    list.push(PushOpacityItem{0.5f});
    list.push(QuadItem{{{20 + s.layer_shift, 90}, {60, 40}}, {rgb(0xff0000), {}}});
    list.push(QuadItem{{{50, 100}, {60, 40}}, {rgb(0x00aa00), {}}, Corners<float>::all(6)});
    list.push(PopOpacityItem{});
    list.push(SvgItem{
        {{150, 100}, {24, 24}}, "icons/left-half.svg", rgb(0x222222), {{1, 1}, s.icon_turn, {}}});
    list.push(*PathBuilder()
                   .move_to({190, 100})
                   .line_to({230, 150})
                   .line_to({185, 140})
                   .stroke(rgb(0xaa3300), {2, 4}));
    if (s.with_path) {
      list.push(*PathBuilder()
                     .move_to({100, 60})
                     .quad_to({120, 30}, {140, 90})
                     .close()
                     .fill(rgba(0x0000aa, 0.7f)));
    }
    list.push(QuadItem{{{s.caret_x, 22}, {1.5f, 18}}, {rgb(0x000000), {}}});
    return list;
  }

  // The window's pixels after its renderer drew `list` over the kept picture, drawing
  // anew only `damage`.
  RgbaImage draw_damaged(const DisplayList& list, std::vector<Bounds> damage, float scale) {
    sdl::SdlWindow& target = sdl_window();
    target.present(list);
    target.set_clear_color(LIGHT.background);
    target.set_painter([&](const DisplayList& presented, Size pixels, float) {
      if (!cache) cache = std::make_shared<GpuCache>(text.fonts(), &assets, limits);
      if (!renderer) {
        auto made = Renderer::create(cache);
        ASSERT_TRUE(made.has_value()) << made.error().text;
        renderer = std::move(*made);
      }
      renderer->draw_damaged(presented, pixels, scale, damage);
      EXPECT_EQ(renderer->last_frame().gl_errors, 0u);
    });
    return shoot(target);
  }
};

int differing_pixels(const RgbaImage& a, const RgbaImage& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) count += !(a.at(x, y) == b.at(x, y));
  }
  return count;
}

TEST_F(DamagedFrames, ShowWhatAFullRepaintShowsPixelForPixel) {
  struct Change {
    const char* name;
    std::function<void(SceneState&)> apply;
  };
  const std::vector<Change> changes{
      {"the caret moves", [](SceneState& s) { s.caret_x = 75.7f; }},
      {"a box under a rounded clip changes colour",
       [](SceneState& s) { s.clipped_fill = rgb(0xaa33ff); }},
      {"the label's text changes", [](SceneState& s) { s.label = "Xin chào bạn"; }},
      {"an item in a translucent layer moves", [](SceneState& s) { s.layer_shift = 7.5f; }},
      {"an icon turns", [](SceneState& s) { s.icon_turn = 0.6f; }},
      {"a shadowed card moves",
       [](SceneState& s) {
         s.card = {14.5f, 16};
       }},
      {"a path comes", [](SceneState& s) { s.with_path = true; }},
  };
  for (float scale : {1.0f, 1.5f}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.name) + " at scale " + std::to_string(scale));
      SceneState state;
      DisplayList before = scene(state);
      change.apply(state);
      DisplayList after = scene(state);
      auto damage = damage_between(before, after);
      ASSERT_FALSE(damage.empty());

      RgbaImage shown_before = draw_damaged(before, {EVERYWHERE}, scale);
      RgbaImage damaged = draw_damaged(after, damage, scale);
      RgbaImage repainted = draw_damaged(after, {EVERYWHERE}, scale);
      EXPECT_GT(differing_pixels(shown_before, repainted), 0);
      EXPECT_EQ(differing_pixels(damaged, repainted), 0);
      // And the kept picture reaches the window as drawing straight into it does.
      std::unique_ptr<Renderer> direct;
      EXPECT_EQ(differing_pixels(draw_in(sdl_window(), direct, after, LIGHT.background, scale),
                                 repainted),
                0);
    }
  }
}

// The kept picture goes with a new size or scale: drawn whole without any damage named.
TEST_F(DamagedFrames, ANewScaleRedrawsEverything) {
  SceneState state;
  DisplayList list = scene(state);
  (void)draw_damaged(list, {EVERYWHERE}, 1);
  RgbaImage rescaled = draw_damaged(list, {}, 1.5f);
  RgbaImage repainted = draw_damaged(list, {EVERYWHERE}, 1.5f);
  EXPECT_EQ(differing_pixels(rescaled, repainted), 0);
  // And with nothing damaged at the same scale, the picture stays.
  EXPECT_EQ(differing_pixels(draw_damaged(list, {}, 1.5f), repainted), 0);
}

// A picture still being decoded is left out of a frame; once it is ready, a frame with
// nothing else damaged draws it where it is.
TEST_F(DamagedFrames, APictureDecodedLaterIsDrawnWithoutDamage) {
  // Read from a FIFO: it cannot be decoded before the test writes its bytes.
  RgbaImage picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  auto folder = std::filesystem::temp_directory_path();
  const std::string name = "kestrov_damaged_picture_" + std::to_string(::getpid());
  auto file = folder / (name + ".png");
  auto fifo = folder / (name + ".fifo");
  ASSERT_TRUE(sdl::write_png(file, picture).has_value());
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  DisplayList list;
  list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xeeeeee), {}}});
  list.push(ImageItem{{{120, 20}, {40, 20}}, fifo.string(), false, ObjectFit::Fill});

  RgbaImage first = draw_damaged(list, {EVERYWHERE}, 1);
  EXPECT_EQ(renderer->last_frame().pictures_pending, 1u);
  EXPECT_TRUE(pixel_near(first, 122, 30, {0xee, 0xee, 0xee, 255}));
  {
    std::ifstream png(file, std::ios::binary);
    std::ofstream(fifo, std::ios::binary) << png.rdbuf();
  }
  renderer->finish_pictures();
  RgbaImage later = draw_damaged(list, {}, 1);
  std::filesystem::remove(file);
  std::filesystem::remove(fifo);
  EXPECT_EQ(renderer->last_frame().pictures_pending, 0u);
  EXPECT_TRUE(pixel_near(later, 122, 30, {255, 0, 0, 255}));
  EXPECT_TRUE(pixel_near(later, 158, 30, {0, 0, 255, 255}));
  EXPECT_EQ(differing_pixels(later, draw_damaged(list, {EVERYWHERE}, 1)), 0);
}

}  // namespace
}  // namespace toolkit::gl
