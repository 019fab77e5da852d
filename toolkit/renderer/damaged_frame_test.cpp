// A frame drawn only where its list changed shows what drawing all of it shows.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/renderer/renderer_scene_fixture.h"
#include "toolkit/scene/damage.h"
#include "toolkit/scene/path_builder.h"
#include "toolkit/scene/rect_ops.h"
#include "toolkit/scene/scroll_damage.h"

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
  float nested_shift = 0;
  float icon_turn = 0;
  Point card{10, 10};
  bool with_path = false;
};

class DamagedFrames : public RendererScenes {
 protected:
  // Boxes with shadows, borders and rounded corners, glyphs, a rounded clip, a
  // translucent layer holding a clipped one, an icon, paths and a caret on a grey
  // background.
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
    list.push(PushClipItem{{{60.5f, 86}, {40, 18}}, Corners<float>::all(5)});
    list.push(PushOpacityItem{0.7f});
    list.push(QuadItem{{{40 + s.nested_shift, 80}, {50, 40}}, {rgb(0x0000ff), {}}});
    list.push(PopOpacityItem{});
    list.push(PopClipItem{});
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

  // The window's pixels after its renderer drew `list`, drawing anew only `damage`:
  // over the kept picture, or straight into the window, which keeps its pixels.
  enum class Route { KeptPicture, KeptWindow };
  RgbaImage draw_damaged(const DisplayList& list, std::vector<Bounds> damage, float scale,
                         Route route = Route::KeptPicture,
                         std::optional<ScrollCopy> scroll = std::nullopt) {
    sdl::SdlWindow& target = sdl_window();
    target.present(list);
    target.set_clear_color(LIGHT.background);
    if (route == Route::KeptPicture) {
      target.set_painter([&](const DisplayList& presented, Size pixels, float) {
        renderer_here().draw_damaged(presented, pixels, scale, damage, scroll);
        EXPECT_EQ(renderer->last_frame().gl_errors, 0u);
      });
    } else {
      target.set_keeping_painter([&](const DisplayList& presented, Size pixels, float,
                                     const sdl::SdlWindow::Drawable& drawable) {
        // The offscreen driver's windows are pixel buffers, which keep their pixels.
        EXPECT_EQ(drawable.age, 1);
        if (!drawable.age) return false;
        renderer_here().draw_into_kept(presented, pixels, scale, damage, {*drawable.age, WHITE},
                                       scroll);
        EXPECT_EQ(renderer->last_frame().gl_errors, 0u);
        return true;
      });
    }
    return shoot(target);
  }

  Renderer& renderer_here() {
    if (!cache) cache = std::make_shared<GpuCache>(text.fonts(), &assets, limits);
    if (!renderer) renderer = std::move(*Renderer::create(cache));
    return *renderer;
  }

  static constexpr std::array<float, 4> WHITE{1, 1, 1, 1};

  // Draws `frames` as a window of two buffers shown in turn gets them: the first two
  // whole into new buffers, the third over the first one's, two frames old, with the
  // damage `damage_of` finds from the frame before. How many of its pixels differ from
  // the last frame drawn whole.
  int pixels_off_in_two_buffers(
      const std::vector<DisplayList>& frames,
      const std::function<ScrollDamage(const DisplayList&, const DisplayList&)>& damage_of) {
    int differing = -1;
    // The buffers, the third for a frame drawn whole; GL's rows from the bottom.
    sdl::SdlWindow& target = sdl_window();
    target.present(frames.back());
    target.set_painter([&](const DisplayList&, Size pixels, float) {
      int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
      struct Buffer {
        GLuint framebuffer = 0, texture = 0;
      };
      std::array<Buffer, 3> buffers;
      for (Buffer& buffer : buffers) {
        glGenTextures(1, &buffer.texture);
        glBindTexture(GL_TEXTURE_2D, buffer.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &buffer.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer.texture,
                               0);
      }
      auto pixels_of = [&](const Buffer& buffer) {
        std::vector<std::uint8_t> read(static_cast<std::size_t>(width) * height * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        return read;
      };
      Renderer& drawing = renderer_here();
      // Buffers 0 and 1 are new (their age 0), then buffer 0 is two frames old.
      for (std::size_t i = 0; i < frames.size(); ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, buffers[i % 2].framebuffer);
        ScrollDamage damage{std::nullopt, {EVERYWHERE}};
        if (i > 0) damage = damage_of(frames[i - 1], frames[i]);
        drawing.draw_into_kept(frames[i], pixels, 1, damage.regions, {i < 2 ? 0 : 2, WHITE},
                               damage.copy);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, buffers[2].framebuffer);
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      std::unique_ptr<Renderer> whole = std::move(*Renderer::create(cache));
      whole->draw(frames.back(), pixels, 1);
      auto shown = pixels_of(buffers[0]), repainted = pixels_of(buffers[2]);
      EXPECT_EQ(drawing.last_frame().gl_errors, 0u);
      differing = 0;
      for (std::size_t i = 0; i < shown.size(); i += 4) {
        differing += !std::equal(&shown[i], &shown[i] + 4, &repainted[i]);
      }
      for (Buffer& buffer : buffers) {
        glDeleteFramebuffers(1, &buffer.framebuffer);
        glDeleteTextures(1, &buffer.texture);
      }
    });
    (void)shoot(target);
    return differing;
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
      {"an item in a clipped layer inside a layer moves",
       [](SceneState& s) { s.nested_shift = 6.5f; }},
      {"an icon turns", [](SceneState& s) { s.icon_turn = 0.6f; }},
      {"a shadowed card moves",
       [](SceneState& s) {
         s.card = {14.5f, 16};
       }},
      {"a path comes", [](SceneState& s) { s.with_path = true; }},
  };
  for (Route route : {Route::KeptPicture, Route::KeptWindow}) {
    for (float scale : {1.0f, 1.5f}) {
      for (const Change& change : changes) {
        SCOPED_TRACE(std::string(change.name) + " at scale " + std::to_string(scale) +
                     (route == Route::KeptWindow ? " in a window keeping its pixels" : ""));
        SceneState state;
        DisplayList before = scene(state);
        change.apply(state);
        DisplayList after = scene(state);
        auto damage = damage_between(before, after);
        ASSERT_FALSE(damage.empty());

        RgbaImage shown_before = draw_damaged(before, {EVERYWHERE}, scale, route);
        RgbaImage damaged = draw_damaged(after, damage, scale, route);
        RgbaImage repainted = draw_damaged(after, {EVERYWHERE}, scale, route);
        EXPECT_GT(differing_pixels(shown_before, repainted), 0);
        EXPECT_EQ(differing_pixels(damaged, repainted), 0);
        // And either route shows what drawing the whole list straight into the window does.
        std::unique_ptr<Renderer> direct;
        EXPECT_EQ(differing_pixels(draw_in(sdl_window(), direct, after, LIGHT.background, scale),
                                   repainted),
                  0);
      }
    }
  }
}

// What a frame of the scrolling page may differ in.
struct ScrollState {
  float offset = 0;
  int hovered_row = -1;
  std::string title = "Inbox";
  // From the row's top: on a 64th of a pixel, as font metrics place it, or not.
  float baseline = 15.25f;
};

// A page with a header and, inside a card with rounded corners, a list scrolled by
// `offset`: only the rows it shows are in the list, as a virtual list paints them. Rows
// hold text, a badge under a rounded clip of its own and an icon; over the rows lie a
// scrollbar and a fading edge; the card's fill lies under them.
class ScrollingFrames : public DamagedFrames {
 protected:
  static constexpr Bounds VIEWPORT{{16, 36.5f}, {200, 100}};
  static constexpr float ROW_HEIGHT = 22;
  static constexpr int ROWS = 40;

  DisplayList page(const ScrollState& s) {
    DisplayList list;
    list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xeeeeee), {}}});
    list.push(QuadItem{{{0, 0}, {240, 26}}, {rgb(0x2a2a40), {}}});
    list.push(run(s.title, Font{"Inter"}, 13, {10, 18}, rgb(0xffffff)));
    list.push(PushClipItem{{{10, 30}, {220, 125}}, Corners<float>::all(4)});
    list.push(QuadItem{{{10, 30}, {220, 125}}, {rgb(0xffffff), {}}});
    list.push(PushClipItem{VIEWPORT, {}});
    for (int i = 0; i < ROWS; ++i) {
      float top = VIEWPORT.origin.y + static_cast<float>(i) * ROW_HEIGHT - s.offset;
      if (top + ROW_HEIGHT < VIEWPORT.origin.y || top > rect_ops::bottom(VIEWPORT)) continue;
      Hsla fill = i == s.hovered_row ? rgb(0xdde6ff) : (i % 2 ? rgb(0xf6f6f6) : rgb(0xffffff));
      list.push(QuadItem{{{16, top}, {200, ROW_HEIGHT}}, {fill, {}}});
      list.push(run("Row " + std::to_string(i) + " Xin chào", Font{"Inter"}, 12, {22, top + 15.3f},
                    LIGHT.text));
      // Every fourth row's badge is a pill, which cannot be copied.
      list.push(PushClipItem{{{150, top + 4}, {40, 14}}, Corners<float>::all(i % 4 ? 0.0f : 7.0f)});
      list.push(QuadItem{{{145, top + 2}, {60, 20}}, {rgb(0x33aa66), {}}});
      list.push(PopClipItem{});
      list.push(SvgItem{{{196, top + 4}, {14, 14}}, "icons/circle.svg", rgb(0x884400), {}});
    }
    list.push(PopClipItem{});
    // Over the rows: their fading lower edge and the scrollbar.
    list.push(QuadItem{{{16, 126.5f}, {200, 10}},
                       {{}, LinearGradient{180, {rgba(0xffffff, 0), 0}, {rgb(0xffffff), 1}}}});
    float thumb = VIEWPORT.origin.y + s.offset * 100 / (ROWS * ROW_HEIGHT);
    list.push(QuadItem{{{222, thumb}, {5, 25}}, {rgb(0x999999), {}}, Corners<float>::all(2.5f)});
    list.push(PopClipItem{});
    return list;
  }
};

// The share of the pixels the copy brings that are not drawn again, on a grid of logical
// pixels.
float copied_and_kept(const ScrollDamage& damage) {
  const Bounds& viewport = damage.copy->viewport;
  Bounds copied = rect_ops::intersection(
      viewport, {{viewport.origin.x, viewport.origin.y + damage.copy->dy}, viewport.size});
  int kept = 0, all = 0;
  for (float y = copied.origin.y + 0.5f; y < rect_ops::bottom(copied); ++y) {
    for (float x = copied.origin.x + 0.5f; x < rect_ops::right(copied); ++x) {
      ++all;
      kept += std::none_of(damage.regions.begin(), damage.regions.end(), [&](const Bounds& r) {
        return x >= r.origin.x && x < rect_ops::right(r) && y >= r.origin.y &&
               y < rect_ops::bottom(r);
      });
    }
  }
  return all ? static_cast<float>(kept) / static_cast<float>(all) : 0;
}

// The copied pixels with what was drawn anew show what drawing all of the list shows, to
// a level of a colour.
TEST_F(ScrollingFrames, ShowWhatAFullRepaintShowsPixelForPixel) {
  struct Case {
    const char* name;
    ScrollState before, after;
    // The offset the copy must move by. Without one, any copy will do: past the
    // viewport, rows alike but for their text may line up at some offset.
    std::optional<float> copied;
    // Whether most of what the copy brings is kept.
    bool cheap = true;
  };
  const std::vector<Case> cases{
      {"down by 24", {0}, {24}, -24},
      {"up by 37 (fractional in device pixels at 1.5)", {60}, {23}, 37},
      {"by a fractional offset (whole pixels at 2 only)", {10}, {22.5f}, -12.5f},
      {"by one row", {44}, {66}, -22},
      {"while a row lights up and the title changes", {30, -1}, {78, 5, "Archive"}, -48, false},
      {"by more than the viewport", {0}, {300}, std::nullopt},
      // Its moved glyphs differ from the new ones in their last bits: drawn anew.
      {"with baselines off the 64ths of a pixel",
       {40, -1, "Inbox", 15.3f},
       {88, -1, "Inbox", 15.3f},
       -48,
       false},
  };
  for (Route route : {Route::KeptPicture, Route::KeptWindow}) {
    for (float scale : {1.0f, 1.5f, 2.0f}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string("scrolled ") + c.name + " at scale " + std::to_string(scale) +
                     (route == Route::KeptWindow ? " in a window keeping its pixels" : ""));
        DisplayList before = page(c.before), after = page(c.after);
        ScrollDamage damage = scroll_damage_between(before, after);
        if (c.copied) {
          ASSERT_TRUE(damage.copy.has_value());
          EXPECT_EQ(damage.copy->dy, *c.copied);
          if (c.cheap) {
            EXPECT_GT(copied_and_kept(damage), 0.4f);
          }
        }

        RgbaImage shown_before = draw_damaged(before, {EVERYWHERE}, scale, route);
        RgbaImage scrolled = draw_damaged(after, damage.regions, scale, route, damage.copy);
        RgbaImage repainted = draw_damaged(after, {EVERYWHERE}, scale, route);
        EXPECT_GT(differing_pixels(shown_before, repainted), 0);
        // The rasteriser interpolates a box's position across it a little differently
        // at another height: an edge through a pixel's centre may come out a level apart.
        EXPECT_LE(largest_difference(scrolled, repainted), 1);
      }
    }
  }
}

// A framebuffer that holds an older frame than the last cannot take the copy: its
// pixels are not where the offset expects them. The viewport is drawn anew.
TEST_F(ScrollingFrames, AFramebufferTwoFramesOldIsNotCopiedInto) {
  std::vector<DisplayList> frames{page({0}), page({24}), page({50})};
  EXPECT_EQ(pixels_off_in_two_buffers(frames,
                                      [](const DisplayList& before, const DisplayList& after) {
                                        ScrollDamage damage = scroll_damage_between(before, after);
                                        EXPECT_TRUE(damage.copy.has_value());
                                        return damage;
                                      }),
            0);
}

// A window of two buffers shown in turn is drawn over the frame before the last one:
// what the last frame drew anew must be drawn again with the new damage.
TEST_F(DamagedFrames, AFramebufferTwoFramesOldGetsTheLastFramesDamageToo) {
  SceneState state;
  std::vector<DisplayList> frames{scene(state)};
  state.caret_x = 75.7f;
  frames.push_back(scene(state));
  // Away from the caret.
  state.icon_turn = 0.6f;
  frames.push_back(scene(state));
  EXPECT_EQ(
      pixels_off_in_two_buffers(frames,
                                [](const DisplayList& before, const DisplayList& after) {
                                  return ScrollDamage{std::nullopt, damage_between(before, after)};
                                }),
      0);
}

// What was drawn goes with a new scale: drawn whole without any damage named.
TEST_F(DamagedFrames, ANewScaleRedrawsEverything) {
  for (Route route : {Route::KeptPicture, Route::KeptWindow}) {
    SCOPED_TRACE(route == Route::KeptWindow ? "in a window keeping its pixels" : "");
    SceneState state;
    DisplayList list = scene(state);
    (void)draw_damaged(list, {EVERYWHERE}, 1, route);
    RgbaImage rescaled = draw_damaged(list, {}, 1.5f, route);
    RgbaImage repainted = draw_damaged(list, {EVERYWHERE}, 1.5f, route);
    EXPECT_EQ(differing_pixels(rescaled, repainted), 0);
    // And with nothing damaged at the same scale, the picture stays.
    EXPECT_EQ(differing_pixels(draw_damaged(list, {}, 1.5f, route), repainted), 0);
  }
}

// A picture still being decoded is left out of a frame; once it is ready, a frame with
// nothing else damaged draws it where it is.
TEST_F(DamagedFrames, APictureDecodedLaterIsDrawnWithoutDamage) {
  RgbaImage picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  auto folder = std::filesystem::temp_directory_path();
  for (Route route : {Route::KeptPicture, Route::KeptWindow}) {
    SCOPED_TRACE(route == Route::KeptWindow ? "in a window keeping its pixels" : "");
    // Read from a FIFO: it cannot be decoded before the test writes its bytes. A name
    // of its own for each route: the cache keeps the pictures it decoded.
    const std::string name = "kestrov_damaged_picture_" + std::to_string(::getpid()) + "_" +
                             std::to_string(static_cast<int>(route));
    auto file = folder / (name + ".png");
    auto fifo = folder / (name + ".fifo");
    ASSERT_TRUE(sdl::write_png(file, picture).has_value());
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DisplayList list;
    list.push(QuadItem{{{0, 0}, {240, 160}}, {rgb(0xeeeeee), {}}});
    list.push(ImageItem{{{120, 20}, {40, 20}}, fifo.string(), false, ObjectFit::Fill});

    RgbaImage first = draw_damaged(list, {EVERYWHERE}, 1, route);
    EXPECT_EQ(renderer->last_frame().pictures_pending, 1u);
    EXPECT_TRUE(pixel_near(first, 122, 30, {0xee, 0xee, 0xee, 255}));
    {
      std::ifstream png(file, std::ios::binary);
      std::ofstream(fifo, std::ios::binary) << png.rdbuf();
    }
    renderer->finish_pictures();
    RgbaImage later = draw_damaged(list, {}, 1, route);
    std::filesystem::remove(file);
    std::filesystem::remove(fifo);
    EXPECT_EQ(renderer->last_frame().pictures_pending, 0u);
    EXPECT_TRUE(pixel_near(later, 122, 30, {255, 0, 0, 255}));
    EXPECT_TRUE(pixel_near(later, 158, 30, {0, 0, 255, 255}));
    EXPECT_EQ(differing_pixels(later, draw_damaged(list, {EVERYWHERE}, 1, route)), 0);
  }
}

}  // namespace
}  // namespace toolkit::gl
