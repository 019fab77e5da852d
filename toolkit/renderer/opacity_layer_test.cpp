// Translucent groups: drawn in a layer no larger than what they hold, and showing what
// fading each of their items would show where none of them overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/renderer/renderer_scene_fixture.h"
#include "toolkit/scene/path_builder.h"

namespace toolkit::gl {
namespace {

using namespace scene_test;

// Builds a list with its opacity groups, or without them, each item's colour faded by
// the groups it is in instead.
struct GroupedList {
  bool layers = true;
  DisplayList list;
  std::vector<float> opacities{1};

  void push_opacity(float opacity) {
    if (layers) list.push(PushOpacityItem{opacity});
    opacities.push_back(opacities.back() * opacity);
  }
  void pop_opacity() {
    if (layers) list.push(PopOpacityItem{});
    opacities.pop_back();
  }
  Hsla faded(Hsla color) const {
    if (!layers) color.a *= opacities.back();
    return color;
  }
};

class OpacityGroups : public RendererScenes {
 public:
  GlyphRunItem text(std::string_view line, Point origin, Hsla color) {
    return run(line, Font{"Inter"}, 16, origin, color);
  }
};

struct GroupCase {
  const char* name;
  std::function<void(OpacityGroups&, GroupedList&)> build;
};

const std::vector<GroupCase> GROUP_CASES{
    {"a group in a rounded clip, its items reaching past it",
     [](OpacityGroups& scene, GroupedList& g) {
       g.list.push(PushClipItem{{{40.5f, 30}, {100, 60}}, Corners<float>::all(10)});
       g.push_opacity(0.5f);
       g.list.push(QuadItem{{{20, 20}, {150, 40}}, {g.faded(rgb(0x2244cc)), {}}});
       g.list.push(scene.text("Faded", {50, 82}, g.faded(rgb(0x000000))));
       g.pop_opacity();
       g.list.push(PopClipItem{});
     }},
    {"a group in a group, with a blurred shadow",
     [](OpacityGroups&, GroupedList& g) {
       g.push_opacity(0.6f);
       g.list.push(QuadItem{{{10, 10}, {50, 40}}, {g.faded(rgb(0xcc2200)), {}}});
       g.push_opacity(0.5f);
       g.list.push(
           QuadItem{{{70, 10}, {50, 40}}, {g.faded(rgb(0x00aa33)), {}}, Corners<float>::all(8)});
       g.list.push(ShadowItem{{{150, 30}, {40, 30}},
                              Corners<float>::all(6),
                              g.faded(rgba(0x000000, 0.8f)),
                              {0, 4},
                              12,
                              2});
       g.pop_opacity();
       g.pop_opacity();
     }},
    {"a group that closes a clip opened before it",
     [](OpacityGroups&, GroupedList& g) {
       g.list.push(PushClipItem{{{0, 0}, {120, 160}}, {}});
       g.push_opacity(0.5f);
       g.list.push(QuadItem{{{20, 100}, {60, 40}}, {g.faded(rgb(0x000000)), {}}});
       g.list.push(PopClipItem{});
       g.list.push(QuadItem{{{150, 100}, {60, 40}}, {g.faded(rgb(0x000000)), {}}});
       g.pop_opacity();
     }},
    {"a group past the window's edge, with a stroked path",
     [](OpacityGroups&, GroupedList& g) {
       g.push_opacity(0.5f);
       g.list.push(QuadItem{{{200, 130}, {80, 60}}, {g.faded(rgb(0x884400)), {}}});
       g.list.push(*PathBuilder()
                        .move_to({150, 70})
                        .line_to({230, 90})
                        .line_to({170, 120})
                        .stroke(g.faded(rgb(0x0000aa)), {3, 4}));
       g.pop_opacity();
     }},
};

// Where no items of a group overlap, drawing it in a layer shows what fading each item
// does, up to rounding: nothing of the group is cut off at its layer's edges.
TEST_F(OpacityGroups, GroupsShowWhatTheirFadedItemsShow) {
  for (float scale : {1.0f, 1.5f}) {
    for (const GroupCase& group : GROUP_CASES) {
      SCOPED_TRACE(std::string(group.name) + " at scale " + std::to_string(scale));
      GroupedList layered, flat;
      flat.layers = false;
      group.build(*this, layered);
      group.build(*this, flat);
      RgbaImage with_layers = draw(layered.list, LIGHT.background, scale);
      EXPECT_GT(renderer->last_frame().layer_pixels, 0u);
      RgbaImage faded = draw(flat.list, LIGHT.background, scale);
      EXPECT_LE(largest_difference(with_layers, faded), 2);
    }
  }
}

// A small group costs a layer of its own size, not of the window's, and a group in a
// small clip one of the clip's.
TEST_F(OpacityGroups, ALayerIsAsLargeAsWhatItShows) {
  const Bounds small{{100, 60}, {20, 10}};
  struct Case {
    const char* name;
    bool clipped;
  };
  for (Case c : {Case{"a small group", false}, Case{"a large group in a small clip", true}}) {
    SCOPED_TRACE(c.name);
    DisplayList list;
    if (c.clipped) list.push(PushClipItem{small, {}});
    list.push(PushOpacityItem{0.5f});
    list.push(QuadItem{c.clipped ? Bounds{{0, 0}, {240, 160}} : small, {rgb(0x000000), {}}});
    list.push(PopOpacityItem{});
    if (c.clipped) list.push(PopClipItem{});
    RgbaImage image = draw(list);
    std::size_t pixels = renderer->last_frame().layer_pixels;
    EXPECT_GE(pixels, 20u * 10);
    // A few pixels around it for edges that round out.
    EXPECT_LE(pixels, 26u * 16);
    EXPECT_TRUE(pixel_near(image, 110, 65, {128, 128, 128, 255}));
    EXPECT_TRUE(pixel_near(image, 95, 65, {255, 255, 255, 255}));
  }
}

}  // namespace
}  // namespace toolkit::gl
