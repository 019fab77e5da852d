#include "toolkit/text/text_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/text/font_system.h"

namespace toolkit {
namespace {

// One text system for the whole suite: registering the fonts and asking fontconfig
// are the slow parts.
TextSystem& texts() {
  static TextSystem system;
  return system;
}

TextStyle inter(float size = 13) {
  return {Font{"Inter", 400, false, {}}, size, 20};
}

// The text of a laid-out line, with "…" where the line was cut.
std::string shown(const TextLine& line, std::string_view text) {
  std::string out(text.substr(line.start, line.end - line.start));
  if (!line.shaped.glyphs.empty() && line.shaped.glyphs.back().index == line.shaped.length &&
      line.shaped.length == line.end - line.start) {
    out += "…";
  }
  return out;
}

// Everything a layout shows, as text, to compare layouts whole.
std::string described(const TextLayout& layout) {
  std::ostringstream out;
  out << layout.width << "x" << layout.height << (layout.truncated ? " cut" : "") << "\n";
  for (const TextLine& line : layout.lines) {
    out << line.start << "-" << line.end << " w" << line.shaped.width << ":";
    for (const ShapedGlyph& glyph : line.shaped.glyphs) {
      out << " " << glyph.font << "/" << glyph.id << "@" << glyph.x << "#" << glyph.index
          << (glyph.synthetic_italic ? "i" : "");
    }
    out << "\n";
  }
  return out.str();
}

TEST(Fonts, BuiltInFamiliesResolveByWeightAndUnknownFamiliesFallBack) {
  FontSystem& fonts = texts().fonts();
  struct Case {
    Font font;
    std::string family;
    std::uint16_t weight;
  } cases[] = {
      {{"Inter", 400}, "Inter", 400},           {{"Inter", 500}, "Inter", 500},
      {{"Inter", 650}, "Inter", 600},           {{"Geist Mono", 700}, "Geist Mono", 700},
      {{"Geist Mono", 400}, "Geist Mono", 400},
  };
  for (const Case& c : cases) {
    FontId id = fonts.resolve(c.font);
    EXPECT_EQ(fonts.family(id), c.family) << c.font.family << " " << c.font.weight;
    EXPECT_EQ(fonts.weight(id), c.weight) << c.font.family << " " << c.font.weight;
  }
  FontId unknown = fonts.resolve({"No Such Family Anywhere", 400});
  EXPECT_FALSE(fonts.family(unknown).empty());
}

TEST(Shaping, VietnameseComesFromTheInterfaceFontAndMarksStayWithTheirLetter) {
  FontSystem& fonts = texts().fonts();
  FontId primary = fonts.resolve(inter().font);
  for (std::string text : {"Tiếng Việt có dấu: ắ ặ ỹ Ư ơ đ", "Vie\u0302\u0323t"}) {
    auto shaped = texts().shape(text, inter().font, 13);
    ASSERT_FALSE(shaped->glyphs.empty());
    for (const ShapedGlyph& glyph : shaped->glyphs) {
      EXPECT_EQ(glyph.font, primary) << text;
      EXPECT_NE(glyph.id, 0u) << text << " at byte " << glyph.index;
    }
    EXPECT_GT(shaped->width, 0);
  }
}

TEST(Shaping, EmojiAndSymbolsComeFromFallbackFontsWhenMissing) {
  FontSystem& fonts = texts().fonts();
  std::string text = "muted 🔇 ↑ ⌘ ₫ ★";
  auto shaped = texts().shape(text, inter().font, 13);
  bool saw_emoji_font = false;
  for (const ShapedGlyph& glyph : shaped->glyphs) {
    EXPECT_NE(glyph.id, 0u) << "no glyph for the character at byte " << glyph.index;
    if (text.substr(glyph.index, 4) == "🔇") {
      saw_emoji_font = fonts.family(glyph.font).find("Emoji") != std::string::npos;
    }
  }
  EXPECT_TRUE(saw_emoji_font);
}

TEST(Fonts, ItalicWithoutAnItalicFaceIsShapedUprightAndDrawnSlanted) {
  FontSystem& fonts = texts().fonts();
  auto shaped = texts().shape("l", Font{"Inter", 400, true, {}}, 40);
  ASSERT_EQ(shaped->glyphs.size(), 1u);
  const ShapedGlyph& l = shaped->glyphs[0];
  EXPECT_TRUE(l.synthetic_italic);
  EXPECT_FALSE(texts().shape("l", Font{}, 40)->glyphs[0].synthetic_italic);
  auto upright = fonts.rasterize_glyph(l.font, l.id, 40);
  auto slanted = fonts.rasterize_glyph(l.font, l.id, 40, true);
  ASSERT_TRUE(upright && slanted);
  EXPECT_EQ(slanted->height, upright->height);
  EXPECT_GT(slanted->width, upright->width + 3) << "the stem leans over its height";
}

TEST(Shaping, TabularFiguresHaveEqualWidths) {
  Font plain{"Inter", 400, false, {}};
  Font tabular{"Inter", 400, false, {{"tnum", 1}}};
  EXPECT_NE(texts().shape("1111", plain, 13)->width, texts().shape("0000", plain, 13)->width);
  EXPECT_FLOAT_EQ(texts().shape("1111", tabular, 13)->width,
                  texts().shape("0000", tabular, 13)->width);
}

TEST(Shaping, CaretPositionsMapBothWays) {
  std::string text = "ab ế";
  auto shaped = texts().shape(text, inter().font, 13);
  for (std::size_t index : {std::size_t{0}, std::size_t{1}, std::size_t{3}, text.size()}) {
    float x = shaped->x_for_index(index);
    EXPECT_EQ(shaped->index_for_x(x + 0.1f), index) << index;
  }
}

TEST(Layout, WrapsAtSpacesWithinTheWidthAndBreaksWordsTooLongForALine) {
  std::string text = "Một đoạn văn khá dài cần được xuống dòng nhiều lần mới vừa";
  TextLayout wrapped = texts().layout(text, inter(), {100.0f, 0, false});
  ASSERT_GT(wrapped.lines.size(), 2u);
  std::size_t next = 0;
  for (const TextLine& line : wrapped.lines) {
    EXPECT_LE(line.shaped.width, 100.01f);
    EXPECT_EQ(line.start, next);
    next = line.end;
    if (line.end < text.size()) {
      EXPECT_EQ(text[line.end - 1], ' ');  // broken after a space
    }
  }
  EXPECT_EQ(next, text.size());
  EXPECT_FLOAT_EQ(wrapped.height, 20.0f * wrapped.lines.size());

  std::string word(40, 'w');
  TextLayout broken = texts().layout(word, inter(), {50.0f, 0, false});
  ASSERT_GT(broken.lines.size(), 1u);
  for (const TextLine& line : broken.lines) EXPECT_LE(line.shaped.width, 50.01f);
}

TEST(Layout, TruncationAndLineClampsTable) {
  std::string text = "The quick brown fox jumps over the lazy dog again and again";
  struct Case {
    const char* name;
    TextWrap wrap;
    std::size_t lines;
    bool truncated;
    bool last_has_ellipsis;
  } cases[] = {
      {"one line cut with ellipsis", {80.0f, 1, true}, 1, true, true},
      {"two lines, the second cut", {120.0f, 2, true}, 2, true, true},
      {"clamped without ellipsis", {120.0f, 2, false}, 2, true, false},
      {"wide enough: nothing cut", {2000.0f, 1, true}, 1, false, false},
      {"no width: one line", {std::nullopt, 0, false}, 1, false, false},
  };
  for (const Case& c : cases) {
    TextLayout layout = texts().layout(text, inter(), c.wrap);
    ASSERT_EQ(layout.lines.size(), c.lines) << c.name;
    EXPECT_EQ(layout.truncated, c.truncated) << c.name;
    const TextLine& last = layout.lines.back();
    std::string last_text = shown(last, text);
    EXPECT_EQ(last_text.ends_with("…"), c.last_has_ellipsis) << c.name << ": " << last_text;
    if (c.wrap.width) {
      EXPECT_LE(layout.width, *c.wrap.width + 0.01f) << c.name;
    }
  }
}

TEST(Layout, LineFeedsStartNewLinesAndAClampAcrossThemShowsTheCut) {
  std::string text = "first\nsecond\n";
  TextLayout layout = texts().layout(text, inter(), {});
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(shown(layout.lines[1], text), "second");
  EXPECT_EQ(layout.lines[2].start, text.size());

  TextLayout clamped = texts().layout("one\ntwo\nthree", inter(), {300.0f, 2, true});
  ASSERT_EQ(clamped.lines.size(), 2u);
  EXPECT_TRUE(clamped.truncated);
  EXPECT_EQ(shown(clamped.lines[1], "one\ntwo\nthree"), "two…");
}

TEST(Layout, MinContentWidthIsTheWidestWord) {
  TextStyle style = inter();
  float widest = texts().min_content_width("a bb extraordinary cc", style);
  EXPECT_FLOAT_EQ(widest, texts().shape("extraordinary", style.font, 13)->width);
}

TEST(Layout, AnUnchangedFrameShapesNothing) {
  TextSystem system;
  TextStyle style = inter();
  system.layout("cached text for two frames", style, {90.0f, 0, false});
  system.finish_frame();
  std::size_t shaped = system.shaped_lines();
  system.layout("cached text for two frames", style, {90.0f, 0, false});
  EXPECT_EQ(system.shaped_lines(), shaped);
  system.finish_frame();
  system.finish_frame();  // a frame without the text forgets it
  system.layout("cached text for two frames", style, {90.0f, 0, false});
  EXPECT_GT(system.shaped_lines(), shaped);
}

TEST(LayoutCache, AnUnchangedTextIsNeitherShapedNorBrokenAgain) {
  TextSystem system;
  std::string text = "A first paragraph that wraps over lines\nsecond one\n\nthe last paragraph";
  TextWrap wrap{90.0f, 0, false};
  std::string first = described(system.layout(text, inter(), wrap));
  system.finish_frame();
  std::size_t shaped = system.shaped_lines();
  std::size_t laid_out = system.laid_out_paragraphs();
  EXPECT_EQ(described(system.layout(text, inter(), wrap)), first);
  EXPECT_EQ(system.measure(text, inter(), wrap), (Size{system.layout(text, inter(), wrap).width,
                                                       system.layout(text, inter(), wrap).height}));
  EXPECT_EQ(system.shaped_lines(), shaped);
  EXPECT_EQ(system.laid_out_paragraphs(), laid_out);

  // Lines measured without their glyphs get them when the text is drawn.
  std::string measured_only = "measured before it is drawn";
  system.measure(measured_only, inter(), wrap);
  TextLayout drawn = system.layout(measured_only, inter(), wrap);
  ASSERT_FALSE(drawn.lines.empty());
  for (const TextLine& line : drawn.lines) EXPECT_FALSE(line.shaped.glyphs.empty());
}

TEST(LayoutCache, TextAppendedToTheLastParagraphLaysOutOnlyThatParagraph) {
  TextSystem system;
  TextSystem reference;
  TextWrap wrap{120.0f, 0, false};
  std::string text = "Streaming an answer:\nthe first paragraph is done.\nthe last one grows";
  system.layout(text, inter(), wrap);
  system.finish_frame();
  std::size_t shaped = system.shaped_lines();
  std::size_t laid_out = system.laid_out_paragraphs();
  text += " word by word as it streams in";
  TextLayout grown = system.layout(text, inter(), wrap);
  EXPECT_EQ(system.laid_out_paragraphs(), laid_out + 1);
  EXPECT_EQ(system.shaped_lines(), shaped + 1);
  EXPECT_EQ(described(grown), described(reference.layout(text, inter(), wrap)));
}

// A kept layout must never stand in for a text, width or style it was not made for: each
// case changes one of them after the original was laid out in the same frame, and must
// come out as a text system that never saw the original lays it out.
TEST(LayoutCache, ChangedTextWidthOrStyleIsLaidOutAnew) {
  struct Input {
    std::string text = "Tin nhắn 1234 wraps here and there";
    TextStyle style = inter();
    TextWrap wrap{110.0f, 0, false};
    std::vector<FontRun> runs;
  };
  // Each change applies to the base; most cases start from the plain input.
  auto plain = [](Input&) {};
  auto clamp_to_two = [](Input& in) { in.wrap.max_lines = 2; };
  auto bold_run = [](Input& in) { in.runs = {{4, 12, Font{"Inter", 700}}}; };
  struct Case {
    const char* name;
    std::function<void(Input&)> base;
    std::function<void(Input&)> change;
  } cases[] = {
      {"one letter of the text", plain, [](Input& in) { in.text[in.text.size() - 3] = 'X'; }},
      {"the wrap width", plain, [](Input& in) { in.wrap.width = 70.0f; }},
      {"no wrap width", plain, [](Input& in) { in.wrap.width.reset(); }},
      {"the font size", plain, [](Input& in) { in.style.font_size = 15; }},
      {"the weight", plain, [](Input& in) { in.style.font.weight = 700; }},
      {"the family", plain, [](Input& in) { in.style.font.family = "Geist Mono"; }},
      {"italic", plain, [](Input& in) { in.style.font.italic = true; }},
      {"a font feature", plain,
       [](Input& in) {
         in.style.font.features = {{"tnum", 1}};
       }},
      {"a run in another font", plain, bold_run},
      {"where a run starts", bold_run, [](Input& in) { in.runs[0].start = 6; }},
      {"the line height", plain, [](Input& in) { in.style.line_height = 24; }},
      {"a line clamp", plain, clamp_to_two},
      {"an ellipsis on the clamp", clamp_to_two, [](Input& in) { in.wrap.ellipsis = true; }},
  };
  TextSystem system;
  TextSystem reference;
  for (const Case& c : cases) {
    Input base;
    c.base(base);
    Input changed = base;
    c.change(changed);
    std::string before = described(system.layout(base.text, base.style, base.wrap, base.runs));
    std::string after =
        described(system.layout(changed.text, changed.style, changed.wrap, changed.runs));
    reference.finish_frame();
    reference.finish_frame();
    EXPECT_EQ(after,
              described(reference.layout(changed.text, changed.style, changed.wrap, changed.runs)))
        << c.name;
    EXPECT_NE(after, before) << c.name << " should change the layout";
  }
}

}  // namespace
}  // namespace toolkit
