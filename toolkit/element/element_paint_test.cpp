#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

std::vector<std::string> kinds(const DisplayList& list) {
  static const char* const NAMES[] = {"quad", "shadow", "glyphs", "underline", "image",   "svg",
                                      "path", "clip",   "/clip",  "opacity",   "/opacity"};
  std::vector<std::string> out;
  for (const DisplayItem& item : list.items()) out.emplace_back(NAMES[item.index()]);
  return out;
}

TEST_F(ElementTest, ABoxPaintsShadowsBackgroundBordersClipAndOpacityInOrder) {
  const Hsla ink = rgb(0x336699);
  const LinearGradient gradient{90, {rgb(0xff0000), 0}, {rgb(0x0000ff), 1}};
  Window& window = show([&](Window&) -> AnyElement {
    return div().flex().flex_row().padding(px(20)).child(
        div()
            .id("card")
            .w(px(200))
            .h(px(100))
            .bg(rgb(0xffffff))
            .border(2)
            .border_color(rgba(0x000000, 0.08f))
            .border_dashed()
            .rounded(px(12))
            .shadow({rgba(0x000000, 0.1f), {0, 2}, 8, -4, false})
            .shadow({rgba(0xffffff, 0.5f), {0, 1}, 0, 0, true})
            .opacity(0.5f)
            .overflow_hidden()
            .text_color(ink)
            .child(svg("icons/close.svg").size(px(16)))
            .child(div().w(px(50)).h(px(4)).bg(gradient))
            .child(img("brand/logo.png").w(px(30)).h(px(20)).rounded(px(4)))
            .child(div().w(px(10)).h(px(10))));  // paints nothing
  });
  const DisplayList& list = window.display_list();
  EXPECT_EQ(kinds(list), (std::vector<std::string>{"opacity", "shadow", "quad", "shadow", "clip",
                                                   "svg", "quad", "image", "/clip", "/opacity"}));
  const Bounds card{{20, 20}, {200, 100}};
  auto shadows = list.all<ShadowItem>();
  EXPECT_FALSE(shadows[0]->inset);
  EXPECT_EQ(shadows[0]->spread, -4);
  EXPECT_EQ(shadows[0]->bounds, card);
  EXPECT_TRUE(shadows[1]->inset);

  auto quads = list.all<QuadItem>();
  EXPECT_EQ(quads[0]->bounds, card);
  EXPECT_EQ(quads[0]->corner_radii, Corners<float>::all(12));
  EXPECT_EQ(quads[0]->border_widths, Edges<float>::all(2));
  EXPECT_EQ(quads[0]->border_style, BorderStyle::Dashed);
  EXPECT_EQ(quads[1]->background.gradient, gradient);

  auto clip = list.all<PushClipItem>();
  EXPECT_EQ(clip[0]->bounds, (Bounds{{22, 22}, {196, 96}})) << "inside the borders";
  EXPECT_EQ(clip[0]->corner_radii, Corners<float>::all(10));

  auto icon = list.all<SvgItem>();
  EXPECT_EQ(icon[0]->path, "icons/close.svg");
  EXPECT_EQ(icon[0]->color, ink) << "icons take the text colour";
  EXPECT_EQ(icon[0]->bounds, (Bounds{{22, 22}, {16, 16}}));
  auto image = list.all<ImageItem>();
  EXPECT_EQ(image[0]->source, "brand/logo.png");
  EXPECT_EQ(image[0]->corner_radii, Corners<float>::all(4));
  EXPECT_EQ(list.all<PushOpacityItem>()[0]->opacity, 0.5f);
}

TEST_F(ElementTest, RadiiStopAtHalfTheShorterSideAndHiddenBoxesTakeNoRoom) {
  Window& window = show([](Window&) -> AnyElement {
    return div()
        .flex()
        .flex_row()
        .child(div().id("pill").w(px(60)).h(px(20)).rounded_full().bg(rgb(0x00ff00)))
        .child(div().id("gone").w(px(30)).h(px(20)).hidden().bg(rgb(0xff0000)))
        .child(div().id("ghost").w(px(30)).h(px(20)).invisible().bg(rgb(0xff0000)))
        .child(div().id("after").w(px(10)).h(px(20)));
  });
  EXPECT_FLOAT_EQ(bounds("after").origin.x, 90) << "the invisible box keeps its place";
  auto quads = window.display_list().all<QuadItem>();
  ASSERT_EQ(quads.size(), 1u) << "neither the hidden nor the invisible box paints";
  EXPECT_EQ(quads[0]->corner_radii, Corners<float>::all(10));
}

TEST_F(ElementTest, TextStyleIsInheritedAndEachElementOverridesWhatItSets) {
  const Hsla red = rgb(0xcc0000);
  const Hsla blue = rgb(0x0000cc);
  Window& window = show([&](Window&) -> AnyElement {
    return div()
        .id("outer")
        .flex()
        .flex_row()
        .items_start()
        .text_color(red)
        .text_size(px(20))
        .font_weight(700)
        .line_height(percent(150))
        .child(div().id("inner").text_color(blue).text_size(px(10)).child("Hi"))
        .child("There");
  });
  const ElementRecord& inner = element("inner");
  EXPECT_EQ(inner.text_style.color, blue);
  EXPECT_EQ(inner.text_style.text.font.weight, 700);
  EXPECT_FLOAT_EQ(inner.text_style.text.font_size, 10);
  EXPECT_FLOAT_EQ(inner.text_style.text.line_height, 15) << "a multiple follows the smaller font";
  EXPECT_FLOAT_EQ(inner.bounds.size.height, 15);
  EXPECT_EQ(element("outer").text, "HiThere");

  auto runs = window.display_list().all<GlyphRunItem>();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->color, blue);
  EXPECT_FLOAT_EQ(runs[0]->font_size, 10);
  EXPECT_EQ(runs[1]->color, red);
  EXPECT_FLOAT_EQ(runs[1]->font_size, 20);
  EXPECT_GT(runs[1]->glyphs.front().origin.x, runs[0]->glyphs.back().origin.x);
}

TEST_F(ElementTest, StyledRunsSplitTheGlyphsAndDrawHighlightsAndLines) {
  const Hsla green = rgb(0x00aa00);
  const Hsla yellow = rgb(0xffff00);
  const std::vector<TextRun> runs = {{4, 7, green, yellow, true, std::nullopt}};
  Window& window = show([&](Window&) -> AnyElement {
    return div().flex().flex_row().line_through().child(styled_text("abc def ghi", runs));
  });
  const DisplayList& list = window.display_list();
  auto glyphs = list.all<GlyphRunItem>();
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0]->glyphs.size(), 4u) << "\"abc \"";
  EXPECT_EQ(glyphs[1]->color, green);
  EXPECT_EQ(glyphs[1]->glyphs.size(), 3u);
  EXPECT_EQ(glyphs[2]->color, rgb(0x000000));

  auto quads = list.all<QuadItem>();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0]->background.color, yellow);
  EXPECT_FLOAT_EQ(quads[0]->bounds.origin.x, glyphs[1]->glyphs.front().origin.x);

  auto lines = list.all<UnderlineItem>();
  std::size_t underlines = 0;
  for (const UnderlineItem* line : lines) underlines += line->strikethrough ? 0 : 1;
  EXPECT_EQ(underlines, 1u) << "only the run is underlined";
  EXPECT_EQ(lines.size() - underlines, 3u) << "every run is struck through";
}

TEST_F(ElementTest, RefinementsApplyInTheOrderTheyAreMade) {
  StyleRefinement card;
  card.rounded(px(12)).border(1).bg(rgb(0xffffff));
  show([&](Window&) -> AnyElement {
    return div()
        .child(div().id("caller-wins").refine(card).rounded(px(4)))
        .child(div().id("refinement-wins").rounded(px(4)).refine(card));
  });
  EXPECT_EQ(element("caller-wins").style.corner_radii.top_left, px(4));
  EXPECT_EQ(element("refinement-wins").style.corner_radii.top_left, px(12));
  EXPECT_EQ(element("caller-wins").style.layout.border, Edges<float>::all(1));
}

TEST_F(ElementTest, CanvasPaintsWithinItsLaidOutBounds) {
  std::vector<Bounds> prepainted;
  Window& window = show([&](Window&) -> AnyElement {
    return div().padding(px(10)).child(
        canvas(
            [&](Bounds bounds, Window&, App&) {
              prepainted.push_back(bounds);
              return bounds.size.width / 2;
            },
            [](Bounds bounds, float& half, FrameContext& cx) {
              auto bar = PathBuilder()
                             .move_to(bounds.origin)
                             .line_to({bounds.origin.x + half, bounds.origin.y})
                             .line_to({bounds.origin.x + half, bounds.origin.y + 10})
                             .close()
                             .fill(rgb(0x123456));
              if (bar) cx.display_list().push(std::move(*bar));
              cx.paint_text(bounds.origin, "42", ResolvedTextStyle::root(cx.rem_size()));
            })
            .w_full()
            .h(px(40)));
  });
  ASSERT_EQ(prepainted.size(), 1u);
  EXPECT_EQ(prepainted[0], (Bounds{{10, 10}, {780, 40}}));
  auto paths = window.display_list().all<PathItem>();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_FLOAT_EQ(paths[0]->verbs[1].to.x, 10 + 390);
  EXPECT_EQ(window.display_list().all<GlyphRunItem>().size(), 1u);
}

TEST(PathBuilder, RefusesPathsThatCannotBeDrawn) {
  struct Case {
    const char* name;
    PathBuilder path;
    bool ok;
  } cases[] = {
      {"a triangle", PathBuilder().move_to({0, 0}).line_to({4, 0}).line_to({0, 4}).close(), true},
      {"nothing", PathBuilder(), false},
      {"a lone point", PathBuilder().move_to({1, 1}).close(), false},
      {"a line before a move", PathBuilder().line_to({1, 1}), false},
      {"a point at infinity",
       PathBuilder().move_to({0, 0}).line_to({std::numeric_limits<float>::infinity(), 0}), false},
  };
  for (const Case& c : cases) {
    auto filled = c.path.fill(rgb(0));
    EXPECT_EQ(filled.has_value(), c.ok) << c.name;
    auto stroked = c.path.stroke(rgb(0), {2, 4});
    EXPECT_EQ(stroked.has_value(), c.ok) << c.name;
    if (stroked) {
      EXPECT_EQ(stroked->stroke->width, 2);
    }
  }
}

}  // namespace
}  // namespace toolkit
