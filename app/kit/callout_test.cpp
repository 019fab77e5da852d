#include "app/kit/callout.h"

#include <gtest/gtest.h>

#include <set>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "app/kit/tone.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::px;
using widgets::ThemeMode;

class CalloutTest : public testing::BuilderTest {};

TEST_F(CalloutTest, EachToneHasItsIconFillAndFrameAndOnlyErrColoursTheText) {
  struct Case {
    Tone tone;
    const char* icon;
    Tone reads_as;
  };
  const Case cases[] = {
      {Tone::Neutral, "icons/info.svg", Tone::Neutral},
      {Tone::Ok, "icons/circle-check.svg", Tone::Ok},
      {Tone::Warn, "icons/triangle-alert.svg", Tone::Warn},
      {Tone::Err, "icons/circle-x.svg", Tone::Err},
      {Tone::Brand, "icons/info.svg", Tone::Brand},
      {Tone{9}, "icons/info.svg", Tone::Neutral},
  };
  for (auto mode : MODES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << testing::mode_name(mode) << " tone " << int(c.tone));
      draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
        return callout("No scheduled tasks yet.", c.tone, app).id("callout");
      });
      const toolkit::Hsla ink = tone_color(c.reads_as, app_);
      const toolkit::Bounds box = bounds("callout");
      EXPECT_EQ(box.size.height, 42) << "one line of 20 px in 10 px of padding and a hairline";

      const toolkit::QuadItem& frame = quad("callout");
      EXPECT_EQ(frame.background.color,
                c.reads_as == Tone::Neutral ? entry_color(3) : ink.fade(0.07f));
      EXPECT_EQ(frame.border_color, tone_tint_color(c.reads_as, app_));
      EXPECT_EQ(frame.border_color.a, c.reads_as == Tone::Neutral ? 1.0f : 0.3f);
      EXPECT_EQ(frame.border_widths, toolkit::Edges<float>::all(1));
      EXPECT_EQ(frame.corner_radii, toolkit::Corners<float>::all(10));

      const auto icons = all<toolkit::SvgItem>();
      ASSERT_EQ(icons.size(), 1u);
      EXPECT_EQ(icons[0]->path, c.icon);
      EXPECT_EQ(icons[0]->color, ink);
      EXPECT_EQ(icons[0]->bounds,
                (toolkit::Bounds{{box.origin.x + 13, box.origin.y + 13}, {16, 16}}));

      EXPECT_EQ(glyphs().front()->color, c.reads_as == Tone::Err ? ink : entry_color(7));
      EXPECT_EQ(glyphs().front()->font_size, 14);
      EXPECT_EQ(glyphs().front()->glyphs.front().origin.x, box.origin.x + 13 + 16 + 10);
    }
  }
}

TEST_F(CalloutTest, ALongTextWrapsBesideAnIconThatStaysOnTheFirstLine) {
  std::size_t wide_lines = 0;
  for (float width : {360.0f, 90.0f}) {
    SCOPED_TRACE(width);
    draw(ThemeMode::Light, [width](toolkit::App& app) -> toolkit::AnyElement {
      return callout("Needs the GitHub CLI: install gh, then run gh auth login in a terminal.",
                     Tone::Warn, app)
          .id("callout")
          .w(px(width));
    });
    const toolkit::Bounds box = bounds("callout");
    std::set<float> baselines;
    for (const toolkit::GlyphRunItem* run : glyphs())
      for (const toolkit::Glyph& glyph : run->glyphs) baselines.insert(glyph.origin.y);
    ASSERT_GT(baselines.size(), 1u);
    EXPECT_EQ(box.size.height, 22 + 20 * baselines.size()) << "20-px lines";
    const auto icons = all<toolkit::SvgItem>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->bounds.origin.y, box.origin.y + 13);
    EXPECT_EQ(icons[0]->bounds.size.width, 16) << "the icon never shrinks";
    EXPECT_EQ(glyphs().front()->glyphs.front().origin.x, box.origin.x + 13 + 16 + 10);
    // The text cell narrows below its words, so the narrow box has more lines.
    if (wide_lines) {
      EXPECT_GT(baselines.size(), wide_lines);
    }
    wide_lines = baselines.size();
  }
}

TEST_F(CalloutTest, ColoursFollowAModeSwitchAtTheNextFrame) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return callout("Could not read state.json", Tone::Err, app).id("callout");
  });
  switch_mode(ThemeMode::Dark);
  EXPECT_EQ(quad("callout").background.color, rgb_to_hsla(0xF87171).fade(0.07f));
  EXPECT_EQ(glyphs().front()->color, rgb_to_hsla(0xF87171));
  EXPECT_EQ(all<toolkit::SvgItem>()[0]->color, rgb_to_hsla(0xF87171));
}

}  // namespace
}  // namespace kestrov_ide::kit
