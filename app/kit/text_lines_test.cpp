#include "app/kit/text_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::px;

class TextLinesTest : public testing::BuilderTest {};

TEST_F(TextLinesTest, BothAreMutedAtTwelveAndAHalfAndOnlyMutedLinesAskForTnum) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div()
          .child(caption("No runs on this day.", app).id("caption"))
          .child(muted_line("12/40", app).id("muted"));
    });
    const toolkit::Hsla muted = rgb_to_hsla(mode == widgets::ThemeMode::Dark ? 0xA0A4AE : 0x65656D);
    for (const char* id : {"caption", "muted"}) {
      const toolkit::ElementRecord& line = element(id);
      EXPECT_EQ(line.text_style.color, muted) << id;
      EXPECT_EQ(line.text_style.text.font_size, 12.5f) << id;
      EXPECT_EQ(line.style.layout.flex_grow, 0) << id;
      EXPECT_EQ(line.style.layout.flex_shrink, 0) << id;
      EXPECT_FALSE(line.text_style.truncate) << id;
    }
    EXPECT_TRUE(element("caption").text_style.text.font.features.empty());
    EXPECT_EQ(element("muted").text_style.text.font.features,
              (std::vector<toolkit::FontFeature>{{"tnum", 1}}));
    for (const toolkit::GlyphRunItem* run : glyphs()) EXPECT_EQ(run->color, muted);
  }
}

TEST_F(TextLinesTest, DigitsLineUpInMutedLinesOnly) {
  // Ones are narrower than eights in proportional figures.
  draw(widgets::ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return toolkit::div()
        .flex()
        .flex_col()
        .items_start()
        .child(muted_line("111", app).id("m1"))
        .child(muted_line("888", app).id("m8"))
        .child(caption("111", app).id("c1"))
        .child(caption("888", app).id("c8"));
  });
  EXPECT_EQ(bounds("m1").size.width, bounds("m8").size.width);
  EXPECT_LT(bounds("c1").size.width, bounds("c8").size.width);
}

TEST_F(TextLinesTest, ALongTextIsShownWholeAndDoesNotShrinkInARow) {
  const std::string text =
      "Send this report to the admin for help, with every line of it kept as it was.";
  draw(widgets::ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
    return toolkit::div()
        .flex()
        .flex_row()
        .w(px(120))
        .child(caption(text, app).id("caption"))
        .child(muted_line("", app).id("empty"));
  });
  EXPECT_EQ(element("caption").text, text);
  EXPECT_GT(bounds("caption").size.width, 120);
  EXPECT_EQ(element("empty").text, "");
  EXPECT_GT(bounds("empty").size.height, 0) << "an empty line keeps its line";
}

TEST_F(TextLinesTest, TheColourFollowsAModeSwitchAtTheNextFrame) {
  draw(widgets::ThemeMode::Light,
       [](toolkit::App& app) -> toolkit::AnyElement { return caption("3 ms", app).id("c"); });
  EXPECT_EQ(element("c").text_style.color, rgb_to_hsla(0x65656D));
  switch_mode(widgets::ThemeMode::Dark);
  EXPECT_EQ(element("c").text_style.color, rgb_to_hsla(0xA0A4AE));
  EXPECT_EQ(glyphs().front()->color, rgb_to_hsla(0xA0A4AE));
}

TEST(TabularFigures, IsOneValueForTheProcess) {
  EXPECT_EQ(&TABULAR_FIGURES(), &TABULAR_FIGURES());
  EXPECT_EQ(TABULAR_FIGURES(), (std::vector<toolkit::FontFeature>{{"tnum", 1}}));
}

}  // namespace
}  // namespace kestrov_ide::kit
