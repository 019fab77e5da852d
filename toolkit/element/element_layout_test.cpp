#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

std::string describe(Bounds b) {
  return "(" + std::to_string(b.origin.x) + ", " + std::to_string(b.origin.y) + ", " +
         std::to_string(b.size.width) + " x " + std::to_string(b.size.height) + ")";
}

void expect_near(Bounds actual, Bounds expected, const std::string& what) {
  constexpr float TOLERANCE = 0.01f;
  bool near = std::abs(actual.origin.x - expected.origin.x) < TOLERANCE &&
              std::abs(actual.origin.y - expected.origin.y) < TOLERANCE &&
              std::abs(actual.size.width - expected.size.width) < TOLERANCE &&
              std::abs(actual.size.height - expected.size.height) < TOLERANCE;
  EXPECT_TRUE(near) << what << ": " << describe(actual) << " instead of " << describe(expected);
}

Div& fixed(const char* id, float w, float h) {
  return div().id(id).w(px(w)).h(px(h)).flex_none();
}

const std::string LONG_TITLE = "A session title far too long for the narrow row it sits in";

TEST_F(ElementTest, BoxesAreLaidOutThroughTheWindowsFlexbox) {
  struct Case {
    const char* name;
    Size window;
    std::function<AnyElement(Window&)> build;
    std::vector<std::pair<ElementId, Bounds>> expected;
  } cases[] = {
      {"a title that may shrink to nothing keeps its neighbours whole",
       {300, 200},
       [](Window&) -> AnyElement {
         return div()
             .flex()
             .flex_row()
             .w(px(300))
             .h(px(32))
             .items_center()
             .child(fixed("icon", 100, 20))
             .child(div().id("title").flex_1().min_w(px(0)).truncate().child(LONG_TITLE))
             .child(fixed("actions", 80, 24));
       },
       {{"icon", {{0, 6}, {100, 20}}}, {"actions", {{220, 4}, {80, 24}}}}},
      {"auto margins centre a column of at most 780 px",
       {1000, 400},
       [](Window&) -> AnyElement {
         return div().flex().flex_col().size_full().child(
             div().id("column").w_full().max_w(px(780)).margin_x_auto().h(px(50)));
       },
       {{"column", {{110, 0}, {780, 50}}}}},
      {"wrapping chips with gaps on both axes",
       {250, 200},
       [](Window&) -> AnyElement {
         return div()
             .flex()
             .flex_row()
             .flex_wrap()
             .gap(px(10))
             .w(px(250))
             .child(fixed("c0", 100, 20))
             .child(fixed("c1", 100, 20))
             .child(fixed("c2", 100, 20))
             .child(fixed("c3", 100, 20));
       },
       {{"c1", {{110, 0}, {100, 20}}},
        {"c2", {{0, 30}, {100, 20}}},
        {"c3", {{110, 30}, {100, 20}}}}},
      {"an overlay with inset 0 covers the inside of the borders",
       {400, 300},
       [](Window&) -> AnyElement {
         return div()
             .relative()
             .w(px(400))
             .h(px(300))
             .border(2)
             .padding(px(10))
             .child(fixed("content", 50, 50))
             .child(div().id("overlay").absolute().inset(px(0)))
             .child(div().id("badge").absolute().top(percent(50)).left(px(4)).w(px(20)).h(px(8)));
       },
       {{"content", {{12, 12}, {50, 50}}},
        {"overlay", {{2, 2}, {396, 296}}},
        {"badge", {{6, 150}, {20, 8}}}}},
      {"percentages of the content box and rems of the window",
       {800, 600},
       [](Window&) -> AnyElement {
         return div().w(px(400)).padding(px(20)).flex().flex_row().child(
             div().id("half").w(percent(50)).h(rems(2)).flex_none());
       },
       {{"half", {{20, 20}, {180, 32}}}}},
      {"equal shares that may shrink to nothing",
       {300, 100},
       [](Window&) -> AnyElement {
         return div()
             .flex()
             .flex_row()
             .w(px(90))
             .child(
                 div().id("a").flex_1().min_w(px(0)).h(px(10)).child("wide words that do not fit"))
             .child(div().id("b").flex_1().h(px(10)))
             .child(div().id("c").flex_1().h(px(10)));
       },
       {{"b", {{30, 0}, {30, 10}}}, {"c", {{60, 0}, {30, 10}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.reset();
    show(c.build, c.window);
    for (const auto& [id, expected] : c.expected) expect_near(bounds(id), expected, id.name);
  }
}

TEST_F(ElementTest, TextIsMeasuredWithTheFontsAndFittedAsItsStyleSays) {
  constexpr float WIDTH = 120;
  struct Case {
    const char* name;
    std::function<void(Div&)> style;
    std::size_t lines;  // of the long text in a box WIDTH wide
    bool cut;
  } cases[] = {
      {"wraps by default", [](Div&) {}, 0, false},
      {"one line with …", [](Div& d) { d.truncate(); }, 1, true},
      {"at most two lines, the last with …", [](Div& d) { d.line_clamp(2); }, 2, true},
      {"kept on one line, overflowing", [](Div& d) { d.whitespace_nowrap(); }, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.reset();
    Window& window = show([&](Window&) -> AnyElement {
      Div& box = div().id("box").w(px(WIDTH)).text_size(px(13)).line_height(px(20));
      c.style(box);
      return div().flex().flex_col().items_start().child(box.child(LONG_TITLE));
    });
    const ElementRecord& box = element("box");
    EXPECT_EQ(box.text, LONG_TITLE);
    EXPECT_FLOAT_EQ(box.bounds.size.width, WIDTH);
    float height = box.bounds.size.height;
    if (c.lines > 0) {
      EXPECT_FLOAT_EQ(height, 20.0f * static_cast<float>(c.lines));
    } else {
      EXPECT_GE(height, 60.0f) << "the text wraps onto several lines";
    }
    auto runs = window.display_list().all<GlyphRunItem>();
    ASSERT_FALSE(runs.empty());
    auto ellipsis = app_->text_system().shape("…", Font{}, 13);
    bool ends_cut = runs.back()->glyphs.back().id == ellipsis->glyphs.front().id;
    EXPECT_EQ(ends_cut, c.cut);
    float right = 0;
    for (const GlyphRunItem* run : runs) {
      for (const Glyph& glyph : run->glyphs) right = std::max(right, glyph.origin.x);
    }
    EXPECT_EQ(right > WIDTH, !c.cut && c.lines == 1) << "only a text kept on one line overflows";
  }
}

TEST_F(ElementTest, TextInAShrinkingCellWrapsAndItsRowGrowsToFit) {
  show([](Window&) -> AnyElement {
    return div()
        .flex()
        .flex_row()
        .w(px(200))
        .line_height(px(20))
        .child(fixed("icon", 16, 16))
        .child(div().id("label").flex_1().min_w(px(0)).child(LONG_TITLE));
  });
  Bounds label = bounds("label");
  EXPECT_FLOAT_EQ(label.origin.x, 16);
  EXPECT_FLOAT_EQ(label.size.width, 184);
  EXPECT_GE(label.size.height, 60) << "wrapped onto three or more lines of 20 px";
  EXPECT_EQ(std::fmod(label.size.height, 20.0f), 0.0f);
}

}  // namespace
}  // namespace toolkit
