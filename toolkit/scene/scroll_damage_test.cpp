#include "toolkit/scene/scroll_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/scene/damage.h"
#include "toolkit/scene/rect_ops.h"

namespace toolkit {
namespace {

constexpr Bounds VIEWPORT{{0, 20}, {300, 200}};

// A list of rows, each a box and a line of glyphs of its own, in a clip, as a virtual
// list paints the rows it shows: scrolled by `offset` (down), moved across by `dx`.
struct ListState {
  float offset = 0;
  float dx = 0;
  Corners<float> clip_radii;
  // A floating button over the rows, when set.
  bool button = false;
  Hsla row_fill = rgb(0xffffff);
};

DisplayList page(const ListState& s) {
  DisplayList list;
  list.push(QuadItem{{{0, 0}, {300, 240}}, {rgb(0xeeeeee), {}}});
  list.push(PushClipItem{VIEWPORT, s.clip_radii});
  for (int i = 0; i < 100; ++i) {
    float top = VIEWPORT.origin.y + 30.0f * static_cast<float>(i) - s.offset;
    if (top + 30 < VIEWPORT.origin.y || top > rect_ops::bottom(VIEWPORT)) continue;
    list.push(QuadItem{{{s.dx, top}, {300, 30}}, {s.row_fill, {}}});
    GlyphRunItem line{13, rgb(0x222222), {}};
    for (int g = 0; g <= i % 7; ++g) {
      line.glyphs.push_back({0, static_cast<std::uint32_t>(i + g), {s.dx + 8.0f * g, top + 20}});
    }
    list.push(line);
  }
  list.push(PopClipItem{});
  if (s.button) list.push(QuadItem{{{250, 170}, {30, 30}}, {rgb(0x3366ff), {}}});
  return list;
}

bool inside(const std::vector<Bounds>& regions, Bounds area) {
  return std::any_of(regions.begin(), regions.end(),
                     [&](const Bounds& r) { return rect_ops::intersection(r, area) == area; });
}

TEST(ScrollDamage, CopiesRowsThatMovedTogetherAndDrawsWhatElseChanged) {
  ScrollDamage down = scroll_damage_between(page({0}), page({45}));
  ASSERT_TRUE(down.copy.has_value());
  EXPECT_EQ(down.copy->viewport, VIEWPORT);
  EXPECT_EQ(down.copy->dy, -45);
  // Only rows moved, over a fill that is the same everywhere: what is drawn anew are the
  // rows that come into view at the bottom (their glyphs reach a little higher).
  Bounds coming_in{{-1, 150}, {302, 71}};
  for (const Bounds& region : down.regions) EXPECT_TRUE(inside({coming_in}, region));
  EXPECT_EQ(down.copy->instead, damage_between(page({0}), page({45})));

  // A button over the rows is drawn anew where the copy takes its pixels and where it is.
  ScrollDamage under_button =
      scroll_damage_between(page({90, 0, {}, true}), page({60, 0, {}, true}));
  ASSERT_TRUE(under_button.copy.has_value());
  EXPECT_EQ(under_button.copy->dy, 30);
  EXPECT_TRUE(inside(under_button.regions, {{250, 170}, {30, 30}}));
  EXPECT_TRUE(inside(under_button.regions, {{250, 200}, {30, 20}}));
}

TEST(ScrollDamage, CopiesNothingWhereTheMoveIsNoScroll) {
  struct Case {
    const char* name;
    ListState before, after;
  };
  const std::vector<Case> cases{
      {"the rows change but stay", {30}, {30, 0, {}, false, rgb(0xfafafa)}},
      {"the rows move across", {30}, {30, 12}},
      {"past the viewport", {0}, {900}},
      {"under a clip whose corners cut the rows",
       {0, 0, Corners<float>::all(12)},
       {45, 0, Corners<float>::all(12)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayList before = page(c.before), after = page(c.after);
    ScrollDamage damage = scroll_damage_between(before, after);
    EXPECT_FALSE(damage.copy.has_value());
    EXPECT_EQ(damage.regions, damage_between(before, after));
  }
}

}  // namespace
}  // namespace toolkit
