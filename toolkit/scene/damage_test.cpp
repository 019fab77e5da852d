#include "toolkit/scene/damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scene/item_bounds.h"
#include "toolkit/scene/rect_ops.h"
#include "toolkit/scene/region_merge.h"

namespace toolkit {
namespace {

QuadItem box(float x, float y, float w, float h, Hsla color = rgb(0x3366ff)) {
  return QuadItem{{{x, y}, {w, h}}, {color, {}}, {}, {}, {}};
}

DisplayList list_of(std::vector<DisplayItem> items) {
  DisplayList list;
  for (DisplayItem& item : items) list.push(std::move(item));
  return list;
}

bool covers(const std::vector<Bounds>& regions, Bounds area) {
  // Every corner region of `area` lies in some region (regions are few and large).
  for (float fx : {0.01f, 0.99f}) {
    for (float fy : {0.01f, 0.99f}) {
      Point p{area.origin.x + area.size.width * fx, area.origin.y + area.size.height * fy};
      bool inside = false;
      for (const Bounds& r : regions) {
        inside |= p.x >= r.origin.x && p.x < rect_ops::right(r) && p.y >= r.origin.y &&
                  p.y < rect_ops::bottom(r);
      }
      if (!inside) return false;
    }
  }
  return true;
}

bool touches(const std::vector<Bounds>& regions, Bounds area) {
  for (const Bounds& r : regions) {
    if (!rect_ops::is_empty(rect_ops::intersection(r, area))) return true;
  }
  return false;
}

struct DamageCase {
  std::string name;
  std::vector<DisplayItem> before, after;
  std::vector<Bounds> damaged;    // must be covered
  std::vector<Bounds> untouched;  // must be left alone
};

void expect_damage(const DamageCase& c) {
  auto regions = damage_between(list_of(c.before), list_of(c.after));
  if (c.damaged.empty()) {
    EXPECT_TRUE(regions.empty()) << c.name;
  }
  for (const Bounds& area : c.damaged) EXPECT_TRUE(covers(regions, area)) << c.name;
  for (const Bounds& area : c.untouched) EXPECT_FALSE(touches(regions, area)) << c.name;
}

// Four boxes in a row, far apart; the cases change some of them.
std::vector<DisplayItem> row(std::vector<DisplayItem> extra = {}, std::size_t at = 4) {
  std::vector<DisplayItem> items{box(0, 0, 20, 20), box(100, 0, 20, 20), box(200, 0, 20, 20),
                                 box(300, 0, 20, 20)};
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
  return items;
}

const Bounds FIRST{{0, 0}, {20, 20}}, SECOND{{100, 0}, {20, 20}}, THIRD{{200, 0}, {20, 20}},
    FOURTH{{300, 0}, {20, 20}};

TEST(Damage, ChangedItemsDamageTheirOldAndNewAreasOnly) {
  auto recoloured = row();
  recoloured[1] = box(100, 0, 20, 20, rgb(0xff0000));
  auto moved = row();
  moved[2] = box(200, 50, 20, 20);
  auto both_ends = row();
  both_ends[0] = box(0, 0, 20, 20, rgb(0x00ff00));
  both_ends[3] = box(300, 0, 20, 20, rgb(0x00ff00));
  auto swapped = row({box(110, 5, 20, 20, rgb(0xff0000))}, 2);
  std::swap(swapped[1], swapped[2]);
  std::vector<DamageCase> cases{
      {"the same list", row(), row(), {}, {FIRST, SECOND, THIRD, FOURTH}},
      {"a colour", row(), recoloured, {SECOND}, {FIRST, THIRD, FOURTH}},
      {"a move", row(), moved, {THIRD, {{200, 50}, {20, 20}}}, {FIRST, SECOND, FOURTH}},
      {"an insertion between kept items",
       row(),
       row({box(150, 40, 10, 10)}, 2),
       {{{150, 40}, {10, 10}}},
       {FIRST, SECOND, THIRD, FOURTH}},
      {"a removal",
       row({box(150, 40, 10, 10)}, 2),
       row(),
       {{{150, 40}, {10, 10}}},
       {FIRST, FOURTH}},
      {"changes at both ends", row(), both_ends, {FIRST, FOURTH}, {SECOND, THIRD}},
      {"overlapping boxes painted in another order",
       row({box(110, 5, 20, 20, rgb(0xff0000))}, 2),
       swapped,
       {{{110, 5}, {10, 15}}},
       {FIRST, THIRD, FOURTH}},
  };
  for (const DamageCase& c : cases) expect_damage(c);
}

TEST(Damage, ClipsAndLayersDecideWhatAChangeReaches) {
  const Bounds clip{{0, 0}, {50, 50}};
  auto clipped = [&](Hsla color, Bounds clip_bounds = {{0, 0}, {50, 50}}) {
    return std::vector<DisplayItem>{PushClipItem{clip_bounds, {}}, box(0, 0, 400, 400, color),
                                    PopClipItem{}, box(300, 300, 20, 20)};
  };
  auto layer = [](float opacity, Hsla color) {
    return std::vector<DisplayItem>{box(300, 300, 20, 20), PushOpacityItem{opacity},
                                    box(0, 0, 20, 20), box(40, 0, 20, 20, color), PopOpacityItem{}};
  };
  std::vector<DamageCase> cases{
      {"a change under a clip stays inside it",
       clipped(rgb(0x000000)),
       clipped(rgb(0xffffff)),
       {clip},
       {{{100, 100}, {50, 50}}, {{300, 300}, {20, 20}}}},
      {"a clip that grows shows more of the same item",
       clipped(rgb(0x000000)),
       clipped(rgb(0x000000), {{0, 0}, {100, 100}}),
       {{{0, 0}, {100, 100}}},
       {{{300, 300}, {20, 20}}}},
      {"a translucent layer is drawn whole",
       layer(0.5f, rgb(0x000000)),
       layer(0.5f, rgb(0xffffff)),
       {{{0, 0}, {60, 20}}},
       {{{300, 300}, {20, 20}}}},
      {"a layer's opacity",
       layer(0.5f, rgb(0x000000)),
       layer(0.25f, rgb(0x000000)),
       {{{0, 0}, {60, 20}}},
       {{{300, 300}, {20, 20}}}},
      {"an invisible layer paints nothing",
       layer(0, rgb(0x000000)),
       layer(0, rgb(0xffffff)),
       {},
       {{{0, 0}, {60, 20}}}},
      {"an opaque layer is no group",
       layer(1, rgb(0x000000)),
       layer(1, rgb(0xffffff)),
       {{{40, 0}, {20, 20}}},
       {{{0, 0}, {15, 20}}, {{300, 300}, {20, 20}}}},
  };
  for (const DamageCase& c : cases) expect_damage(c);
}

TEST(Damage, ManyChangesBecomeAFewRegionsCoveringThemAll) {
  std::vector<DisplayItem> before, after;
  std::vector<Bounds> boxes;
  for (int i = 0; i < 1000; ++i) {
    float x = static_cast<float>(i % 40) * 30, y = static_cast<float>(i / 40) * 30;
    before.push_back(box(x, y, 20, 20));
    // Every third box changes: more edits than are matched one by one.
    after.push_back(box(x, y, 20, 20, i % 3 == 0 ? rgb(0xff0000) : rgb(0x3366ff)));
    if (i % 3 == 0) boxes.push_back({{x, y}, {20, 20}});
  }
  auto regions = damage_between(list_of(before), list_of(after), 4);
  EXPECT_LE(regions.size(), 4u);
  for (const Bounds& area : boxes) ASSERT_TRUE(covers(regions, area));
}

TEST(Damage, PaintedBoundsHoldWhatTheRendererDraws) {
  ShadowItem shadow{{{10, 10}, {20, 20}}, {}, rgb(0), {4, 6}, 10, 2, false};
  Bounds s = *painted_bounds(shadow);
  // Spread 2, offset (4, 6), three deviations of half the blur.
  EXPECT_LE(s.origin.x, 10 - 2 + 4 - 15);
  EXPECT_GE(rect_ops::bottom(s), 30 + 2 + 6 + 15);
  GlyphRunItem run{10, rgb(0), {{0, 1, {50, 100}}, {0, 2, {58, 100}}}};
  Bounds r = *painted_bounds(run);
  EXPECT_LE(r.origin.y, 100 - 10);
  EXPECT_GE(rect_ops::right(r), 58 + 10);
  PathItem stroke{
      {{PathVerb::Kind::MoveTo, {0, 0}, {}}, {PathVerb::Kind::QuadTo, {40, 0}, {20, -30}}},
      rgb(0),
      StrokeStyle{4, 4}};
  Bounds p = *painted_bounds(stroke);
  EXPECT_LE(p.origin.y, -30 - 2);
  SvgItem turned{{{0, 0}, {20, 10}}, "icon.svg", rgb(0), {{1, 1}, 1.0f, {}}};
  EXPECT_GE(painted_bounds(turned)->size.height, 20);
  EXPECT_FALSE(painted_bounds(PushClipItem{}).has_value());
}

TEST(RegionMerge, JoinsTouchingBoxesAndCapsTheCount) {
  std::vector<Bounds> touching{{{0, 0}, {10, 10}}, {{10, 0}, {10, 10}}, {{0, 10}, {20, 10}}};
  auto one = merge_regions(touching, 4);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], (Bounds{{0, 0}, {20, 20}}));

  std::vector<Bounds> apart{{{0, 0}, {10, 10}},
                            {{500, 0}, {10, 10}},
                            {{0, 500}, {10, 10}},
                            {{510, 0}, {10, 10}},
                            {{1000, 1000}, {0, 10}}};
  auto capped = merge_regions(apart, 2);
  ASSERT_EQ(capped.size(), 2u);
  for (std::size_t i = 0; i + 1 < apart.size(); ++i) EXPECT_TRUE(covers(capped, apart[i]));
  // The two boxes side by side were joined, not the far ones.
  EXPECT_LT(rect_ops::area(capped[0]) + rect_ops::area(capped[1]), 260000);
}

}  // namespace
}  // namespace toolkit
