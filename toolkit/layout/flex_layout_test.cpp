#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/layout/layout_tree.h"

namespace toolkit {
namespace {

// Text where every character is 10 px wide and a line is 20 px tall; lines break
// between words.
MeasureFn fake_text(std::string text) {
  return [text](const MeasureInput& in) {
    std::vector<float> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(10.0f * word.size());
    float widest_word = 0, one_line = 0;
    for (float w : words) widest_word = std::max(widest_word, w);
    for (std::size_t i = 0; i < words.size(); ++i) one_line += words[i] + (i ? 10.0f : 0.0f);
    float wrap_at = one_line;
    if (in.known_width) {
      wrap_at = *in.known_width;
    } else if (in.available_width.kind == AvailableSpace::Kind::MinContent) {
      wrap_at = widest_word;
    } else if (in.available_width.is_definite()) {
      wrap_at = std::min(one_line, in.available_width.value);
    }
    int lines = 1;
    float line = 0, widest_line = 0;
    for (float w : words) {
      float next = line == 0 ? w : line + 10.0f + w;
      if (line > 0 && next > wrap_at + 0.01f) {
        ++lines;
        widest_line = std::max(widest_line, line);
        line = w;
      } else {
        line = next;
      }
    }
    widest_line = std::max(widest_line, line);
    return Size{in.known_width.value_or(widest_line), 20.0f * lines};
  };
}

LayoutStyle fixed(float w, float h) {
  LayoutStyle s;
  s.size = {px(w), px(h)};
  return s;
}

LayoutStyle column() {
  LayoutStyle s;
  s.flex_direction = FlexDirection::Column;
  return s;
}

struct FlexLayout : ::testing::Test {
  LayoutTree tree;
  Bounds at(LayoutNodeId id) const { return tree.absolute_bounds(id); }
};

TEST_F(FlexLayout, GrowingChildTakesWhatFixedSiblingsLeave) {
  LayoutStyle grow;
  grow.flex_grow = 1;
  auto a = tree.add(fixed(100, 30));
  auto b = tree.add(grow);
  auto c = tree.add(fixed(50, 10));
  LayoutStyle root = fixed(400, 30);
  root.padding = Edges<Length>::all(px(10));
  root.gap = {px(5), px(0)};
  auto r = tree.add(root, std::vector{a, b, c});
  tree.compute(r, {800, 600}, 16);
  EXPECT_EQ(at(a), (Bounds{{10, 10}, {100, 30}}));
  // 400 - 20 padding - 150 fixed - 10 gaps; stretched to the 10 px content height.
  EXPECT_EQ(at(b), (Bounds{{115, 10}, {220, 10}}));
  EXPECT_EQ(at(c).origin.x, 340);
  EXPECT_EQ(at(c).size.height, 10);  // a fixed height is not stretched
}

TEST_F(FlexLayout, GrowFactorsShareSpaceAndMaxLimitsPassTheRestOn) {
  LayoutStyle one, two;
  one.flex_grow = 1;
  two.flex_grow = 2;
  auto a = tree.add(one);
  auto b = tree.add(two);
  LayoutStyle capped = two;
  capped.max_size.width = px(60);
  auto c = tree.add(capped);
  auto r = tree.add(fixed(360, 10), std::vector{a, b, c});
  tree.compute(r, {800, 600}, 16);
  // c stops at 60; a and b share the other 300 as 1:2.
  EXPECT_FLOAT_EQ(at(a).size.width, 100);
  EXPECT_FLOAT_EQ(at(b).size.width, 200);
  EXPECT_FLOAT_EQ(at(c).size.width, 60);
}

TEST_F(FlexLayout, TextShrinksToItsLongestWordUnlessMinWidthIsZero) {
  // Both cells want 200 px (one line) in a 200 px row; both shrink equally, but the
  // first cannot go below its longest word (150 px) while the second has min width 0.
  LayoutStyle auto_min, zero_min;
  zero_min.min_size.width = px(0);
  auto a = tree.add_leaf(auto_min, fake_text("aaaaaaaaaaaaaaa bbbb"));
  auto b = tree.add_leaf(zero_min, fake_text("ccccccccccccccc dddd"));
  LayoutStyle root = fixed(200, 100);
  root.align_items = Align::Start;
  auto r = tree.add(root, std::vector{a, b});
  tree.compute(r, {800, 600}, 16);
  EXPECT_FLOAT_EQ(at(a).size.width, 150);
  EXPECT_FLOAT_EQ(at(b).size.width, 50);
  EXPECT_FLOAT_EQ(at(a).size.height, 40);  // wrapped onto two lines at its width
}

TEST_F(FlexLayout, ItemsThatNeitherGrowNorShrinkOverflowTheRow) {
  LayoutStyle none = fixed(80, 10);
  none.flex_shrink = 0;
  auto a = tree.add(none);
  auto b = tree.add(none);
  auto c = tree.add(none);
  auto r = tree.add(fixed(200, 10), std::vector{a, b, c});
  tree.compute(r, {800, 600}, 16);
  EXPECT_FLOAT_EQ(at(c).origin.x, 160);
  EXPECT_FLOAT_EQ(at(c).size.width, 80);
  EXPECT_FLOAT_EQ(tree.layout(r).content_size.width, 240);
}

TEST_F(FlexLayout, EqualColumnsFromZeroPercentBasis) {
  LayoutStyle share;
  share.flex_grow = 1;
  share.flex_basis = percent(0);
  share.min_size.width = px(0);
  auto a = tree.add_leaf(share, fake_text("a long text of many words"));
  auto b = tree.add(share);
  auto c = tree.add(share);
  auto r = tree.add(fixed(300, 40), std::vector{a, b, c});
  tree.compute(r, {800, 600}, 16);
  for (auto id : {a, b, c}) EXPECT_FLOAT_EQ(at(id).size.width, 100) << id;
  EXPECT_FLOAT_EQ(at(c).origin.x, 200);
}

TEST_F(FlexLayout, ColumnCentresOnBothAxesAndStretchesByDefault) {
  LayoutStyle root = column();
  root.size = {px(200), px(100)};
  root.justify_content = Justify::Center;
  LayoutStyle centred = fixed(50, 20);
  centred.align_self = Align::Center;
  auto c = tree.add(centred);
  LayoutStyle s = LayoutStyle{};
  s.size.height = px(20);
  LayoutNodeId st = tree.add(s);
  auto r = tree.add(root, std::vector{st, c});
  tree.compute(r, {800, 600}, 16);
  EXPECT_EQ(at(st), (Bounds{{0, 30}, {200, 20}}));
  EXPECT_EQ(at(c), (Bounds{{75, 50}, {50, 20}}));
}

TEST_F(FlexLayout, JustifyTable) {
  struct Case {
    Justify justify;
    float first, second;
  } cases[] = {
      {Justify::Start, 0, 20},        {Justify::End, 60, 80},
      {Justify::Center, 30, 50},      {Justify::SpaceBetween, 0, 80},
      {Justify::SpaceAround, 15, 65}, {Justify::SpaceEvenly, 20, 60},
  };
  for (const Case& c : cases) {
    tree.clear();
    auto a = tree.add(fixed(20, 10));
    auto b = tree.add(fixed(20, 10));
    LayoutStyle root = fixed(100, 10);
    root.justify_content = c.justify;
    auto r = tree.add(root, std::vector{a, b});
    tree.compute(r, {800, 600}, 16);
    EXPECT_FLOAT_EQ(at(a).origin.x, c.first) << int(c.justify);
    EXPECT_FLOAT_EQ(at(b).origin.x, c.second) << int(c.justify);
  }
}

TEST_F(FlexLayout, AutoMarginsCentreAMaxWidthColumn) {
  LayoutStyle body;
  body.max_size.width = px(600);
  body.flex_grow = 1;
  body.margin.left = auto_length();
  body.margin.right = auto_length();
  auto b = tree.add(body);
  auto r = tree.add(fixed(1000, 50), std::vector{b});
  tree.compute(r, {1000, 600}, 16);
  EXPECT_EQ(at(b), (Bounds{{200, 0}, {600, 50}}));
}

TEST_F(FlexLayout, WrappingRowsWithGapsAlignedToTheEnd) {
  LayoutStyle root;
  root.size.width = px(100);
  root.flex_wrap = FlexWrap::Wrap;
  root.gap = {px(10), px(4)};
  root.justify_content = Justify::End;
  std::vector<LayoutNodeId> chips;
  for (int i = 0; i < 3; ++i) chips.push_back(tree.add(fixed(40, 20)));
  auto r = tree.add(root, chips);
  tree.compute(r, {800, 600}, 16);
  // Two chips (90 px) fit on the first line, the third wraps.
  EXPECT_EQ(at(chips[0]).origin, (Point{10, 0}));
  EXPECT_EQ(at(chips[1]).origin, (Point{60, 0}));
  EXPECT_EQ(at(chips[2]).origin, (Point{60, 24}));
  EXPECT_FLOAT_EQ(tree.layout(r).size.height, 44);  // auto height: two lines and a gap
}

TEST_F(FlexLayout, AbsoluteBoxesUseInsetsWithinThePaddingBox) {
  LayoutStyle overlay;
  overlay.position = Position::Absolute;
  overlay.inset = Edges<Length>::all(px(0));
  auto o = tree.add(overlay);
  LayoutStyle badge = fixed(10, 10);
  badge.position = Position::Absolute;
  badge.inset.top = px(4);
  badge.inset.right = px(4);
  auto g = tree.add(badge);
  auto flow = tree.add(fixed(30, 30));
  LayoutStyle root = fixed(200, 100);
  root.border = Edges<float>::all(2);
  root.padding = Edges<Length>::all(px(8));
  auto r = tree.add(root, std::vector{o, g, flow});
  tree.compute(r, {800, 600}, 16);
  EXPECT_EQ(at(o), (Bounds{{2, 2}, {196, 96}}));
  EXPECT_EQ(at(g), (Bounds{{184, 6}, {10, 10}}));
  EXPECT_EQ(at(flow).origin, (Point{10, 10}));  // absolute boxes take no room
}

TEST_F(FlexLayout, PercentRemAndBorderBoxSizes) {
  LayoutStyle half;
  half.size = {percent(50), rems(2)};
  half.padding = Edges<Length>::all(rems(0.5f));
  auto h = tree.add(half);
  LayoutStyle root = fixed(300, 200);
  root.padding = Edges<Length>::all(px(10));
  root.align_items = Align::Start;
  auto r = tree.add(root, std::vector{h});
  tree.compute(r, {800, 600}, 16);
  // 50 % of the 280 px content box; 2 rem tall with the padding inside.
  EXPECT_EQ(at(h), (Bounds{{10, 10}, {140, 32}}));
}

TEST_F(FlexLayout, AutoSizedBoxesWrapTheirContentAndHiddenOnesTakeNoRoom) {
  LayoutStyle card = column();
  card.padding = Edges<Length>::all(px(5));
  card.gap = {px(0), px(2)};
  auto title = tree.add_leaf(LayoutStyle{}, fake_text("hello world"));
  LayoutStyle gone = fixed(500, 500);
  gone.display = Display::None;
  auto hidden = tree.add(gone);
  auto body = tree.add(fixed(40, 10));
  auto c = tree.add(card, std::vector{title, hidden, body});
  LayoutStyle root = fixed(400, 300);
  root.align_items = Align::Start;
  auto r = tree.add(root, std::vector{c});
  tree.compute(r, {800, 600}, 16);
  EXPECT_EQ(at(c).size, (Size{120, 42}));  // 110 px text + padding; 20 + 2 + 10 + padding
  EXPECT_EQ(at(hidden).size, (Size{0, 0}));
  EXPECT_EQ(at(body).origin, (Point{5, 27}));
}

TEST_F(FlexLayout, TextInANarrowColumnWrapsAndGrowsTheColumn) {
  auto text = tree.add_leaf(LayoutStyle{}, fake_text("one two three four"));
  LayoutStyle col = column();
  col.size.width = px(100);
  auto c = tree.add(col, std::vector{text});
  LayoutStyle root = fixed(400, 300);
  root.align_items = Align::Start;
  auto r = tree.add(root, std::vector{c});
  tree.compute(r, {800, 600}, 16);
  EXPECT_EQ(at(text).size, (Size{100, 40}));  // "one two" / "three four"
  EXPECT_FLOAT_EQ(at(c).size.height, 40);
}

TEST_F(FlexLayout, AColumnOfAutoHeightKeepsItsContentHeightInAShortWindow) {
  std::vector<LayoutNodeId> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(tree.add(fixed(40, 30)));
  auto col = tree.add(column(), rows);
  LayoutStyle root = fixed(100, 50);
  root.align_items = Align::Start;
  auto r = tree.add(root, std::vector{col});
  tree.compute(r, {100, 50}, 16);
  EXPECT_FLOAT_EQ(at(col).size.height, 90);
  EXPECT_FLOAT_EQ(at(rows[2]).origin.y, 60);
  EXPECT_FLOAT_EQ(at(rows[2]).size.height, 30);
}

TEST_F(FlexLayout, AClearedTreeIsBuiltAgainForTheNextFrame) {
  auto a = tree.add(fixed(10, 10));
  auto r = tree.add(fixed(100, 100), std::vector{a});
  tree.compute(r, {800, 600}, 16);
  tree.clear();
  EXPECT_EQ(tree.size(), 0u);
  auto b = tree.add(fixed(20, 20));
  auto r2 = tree.add(fixed(50, 50), std::vector{b});
  tree.compute(r2, {800, 600}, 16);
  EXPECT_EQ(at(b).size, (Size{20, 20}));
}

}  // namespace
}  // namespace toolkit
