#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "toolkit/element/element_test_support.h"
#include "toolkit/text/font_system.h"

namespace toolkit {
namespace {

constexpr float SIZE = 13;
constexpr float LINE_HEIGHT = 20;

class TextTest : public ElementTest {
 protected:
  // Draws `content` with `runs` in a box with id "label" (`width` wide, or as wide as
  // the text).
  const ElementRecord& draw(const std::string& content, std::vector<TextRun> runs = {},
                            std::optional<float> width = std::nullopt) {
    page_.reset();
    show([&](Window&) -> AnyElement {
      Div& label = div().id("label").text_size(px(SIZE)).line_height(px(LINE_HEIGHT));
      if (width) label.w(px(*width));
      return div().flex().flex_col().items_start().child(label.child(styled_text(content, runs)));
    });
    return element("label");
  }
  float shaped_width(std::string_view text, const Font& font = Font{}) {
    return app_->text_system().shape(text, font, SIZE)->width;
  }
  FontId resolve(const Font& font) { return app_->text_system().fonts().resolve(font); }
  // The glyphs drawn, by the baseline of their line, top line first.
  std::map<float, std::vector<Glyph>> lines() {
    std::map<float, std::vector<Glyph>> out;
    for (const GlyphRunItem* run : window().display_list().all<GlyphRunItem>()) {
      for (const Glyph& glyph : run->glyphs) out[glyph.origin.y].push_back(glyph);
    }
    return out;
  }
};

TEST_F(TextTest, RunsInAnotherFontAreShapedMeasuredAndDrawnInIt) {
  const std::string text = "Save draft now";
  struct Case {
    const char* name;
    TextRun run;
    Font font;
  } cases[] = {
      {"weight", {.start = 5, .end = 10, .font_weight = 700}, {.weight = 700}},
      {"family", {.start = 5, .end = 10, .font_family = "Geist Mono"}, {.family = "Geist Mono"}},
      {"italic", {.start = 5, .end = 10, .italic = true}, {.italic = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ElementRecord& label = draw(text, {c.run});
    EXPECT_NEAR(label.bounds.size.width,
                shaped_width("Save ") + shaped_width("draft", c.font) + shaped_width(" now"),
                0.01f);
    EXPECT_FLOAT_EQ(label.bounds.size.height, LINE_HEIGHT);

    // The run's glyphs are the font's own; an upright face drawn for italic is slanted.
    auto expected = app_->text_system().shape("draft", c.font, SIZE);
    bool slanted = c.font.italic;
    std::vector<std::uint32_t> drawn;
    for (const GlyphRunItem* run : window().display_list().all<GlyphRunItem>()) {
      for (const Glyph& glyph : run->glyphs) {
        bool in_run = slanted ? run->synthetic_italic : glyph.font == resolve(c.font);
        if (in_run) drawn.push_back(glyph.id);
      }
    }
    std::vector<std::uint32_t> ids;
    for (const ShapedGlyph& glyph : expected->glyphs) ids.push_back(glyph.id);
    EXPECT_EQ(drawn, ids);
  }
  EXPECT_NE(resolve({.weight = 700}), resolve(Font{}));
  EXPECT_EQ(resolve({.italic = true}), resolve(Font{})) << "no italic face: drawn slanted";
}

TEST_F(TextTest, ARunEndingInsideALetterTakesItsMarksAlong) {
  const std::string text = "Vie\u0323\u0302t";  // "Việt" with the marks after the "e"
  const Font bold{.weight = 700};
  const ElementRecord& label = draw(text, {{.start = 0, .end = 3, .font_weight = 700}});
  EXPECT_NEAR(label.bounds.size.width, shaped_width("Vie\u0323\u0302", bold) + shaped_width("t"),
              0.01f);
  std::size_t regular = 0;
  for (const auto& [baseline, glyphs] : lines()) {
    for (const Glyph& glyph : glyphs) regular += glyph.font == resolve(Font{}) ? 1 : 0;
  }
  EXPECT_EQ(regular, 1u) << "only the \"t\" is regular";
}

TEST_F(TextTest, AWiderRunWrapsTheTextWhereTheBaseFontWouldNot) {
  const std::string text = "Continue the session";
  const Font bold{.weight = 700};
  float width = (shaped_width(text) + shaped_width(text, bold)) / 2;
  ASSERT_GT(shaped_width(text, bold) - shaped_width(text), 2);
  EXPECT_FLOAT_EQ(draw(text, {}, width).bounds.size.height, LINE_HEIGHT);
  std::vector<TextRun> runs{{.start = 0, .end = text.size(), .font_weight = 700}};
  EXPECT_FLOAT_EQ(draw(text, runs, width).bounds.size.height, 2 * LINE_HEIGHT);
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(TextTest, AShrinkingCellKeepsTheWidestWordInItsRunsFont) {
  const std::string text = "Continue sessions";
  const Font mono{.family = "Geist Mono", .weight = 700};
  std::vector<TextRun> runs{
      {.start = 9, .end = text.size(), .font_family = "Geist Mono", .font_weight = 700}};
  ASSERT_GT(shaped_width("sessions", mono), shaped_width("Continue"));
  show([&](Window&) -> AnyElement {
    return div().flex().flex_row().w(px(1)).text_size(px(SIZE)).child(
        div().id("cell").child(styled_text(text, runs)));
  });
  EXPECT_NEAR(bounds("cell").size.width, shaped_width("sessions", mono), 0.01f);
}

TEST_F(TextTest, VietnameseWrapsAlikeWhetherItsLettersAreComposedOrNot) {
  const std::string composed = "Tiếng Việt có dấu";
  const std::string decomposed = "Tie\u0302\u0301ng Vie\u0323\u0302t co\u0301 da\u0302\u0301u";
  ASSERT_NE(composed, decomposed);
  const FontId inter = resolve(Font{});
  struct Drawn {
    float width;
    std::vector<float> line_widths;
  };
  auto draw_both_ways = [&](const std::string& text) {
    Drawn out{draw(text).bounds.size.width, {}};
    float narrow = shaped_width("Tiếng ") + 2;  // room for one word a line
    Bounds box = draw(text, {}, narrow).bounds;
    for (const auto& [baseline, glyphs] : lines()) {
      EXPECT_NEAR(glyphs.front().origin.x, box.origin.x, 0.5f) << "a line starts at the edge";
      float right = 0;
      for (const Glyph& glyph : glyphs) {
        EXPECT_EQ(glyph.font, inter) << "the interface font has every Vietnamese letter";
        EXPECT_NE(glyph.id, 0u) << "no missing-glyph box";
        right = std::max(right, glyph.origin.x);
      }
      out.line_widths.push_back(right - box.origin.x);
    }
    return out;
  };
  Drawn a = draw_both_ways(composed);
  Drawn b = draw_both_ways(decomposed);
  EXPECT_NEAR(a.width, b.width, 0.01f);
  EXPECT_EQ(a.line_widths.size(), 4u) << "one word a line";
  ASSERT_EQ(a.line_widths.size(), b.line_widths.size()) << "marks never wrap apart from letters";
  for (std::size_t i = 0; i < a.line_widths.size(); ++i) {
    EXPECT_NEAR(a.line_widths[i], b.line_widths[i], 0.01f);
  }
}

TEST_F(TextTest, EmojiComeFromTheFallbackFontAndWrapLikeAWord) {
  const std::string words = "Tắt tiếng ";
  const std::string text = words + "🔇";
  auto is_emoji_font = [&](FontId font) {
    return app_->text_system().fonts().family(font).find("Emoji") != std::string::npos;
  };
  float full = draw(text).bounds.size.width;
  EXPECT_NEAR(full, shaped_width(text), 0.01f);
  float emoji_width = shaped_width("🔇");
  EXPECT_GT(emoji_width, 8);

  Bounds box = draw(text, {}, shaped_width(words) + emoji_width / 2).bounds;
  auto drawn = lines();
  ASSERT_EQ(drawn.size(), 2u) << "the emoji goes to the next line whole";
  for (const Glyph& glyph : drawn.begin()->second) EXPECT_FALSE(is_emoji_font(glyph.font));
  const std::vector<Glyph>& second = std::next(drawn.begin())->second;
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(is_emoji_font(second[0].font));
  EXPECT_NEAR(second[0].origin.x, box.origin.x, 0.5f);
  EXPECT_FLOAT_EQ(box.size.height, 2 * LINE_HEIGHT);
}

}  // namespace
}  // namespace toolkit
