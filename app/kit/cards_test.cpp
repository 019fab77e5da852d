#include "app/kit/cards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::px;
using toolkit::rgba;
using widgets::IconName;
using widgets::ThemeMode;

class CardsTest : public testing::BuilderTest {
 protected:
  // The baselines the glyphs painted sit on: one per line of text.
  std::set<float> baselines() {
    std::set<float> out;
    for (const toolkit::GlyphRunItem* run : glyphs())
      for (const toolkit::Glyph& glyph : run->glyphs) out.insert(glyph.origin.y);
    return out;
  }
  std::size_t glyph_count() {
    std::size_t n = 0;
    for (const toolkit::GlyphRunItem* run : glyphs()) n += run->glyphs.size();
    return n;
  }
};

TEST_F(CardsTest, ACardIsARoundedPanelThatClipsAndItsBorderFollowsTheMode) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return card(app).id("card").w(px(200)).h(px(80)).child(
        toolkit::div().w(px(300)).h(px(20)).bg(toolkit::rgb(0xff0000)));
  });
  const toolkit::QuadItem& light = quad("card");
  EXPECT_EQ(light.background.color, rgb_to_hsla(0xFFFFFF));
  EXPECT_EQ(light.border_color, rgba(0x000000, 0.08f));
  EXPECT_EQ(light.border_widths, toolkit::Edges<float>::all(1));
  EXPECT_EQ(light.corner_radii, toolkit::Corners<float>::all(12));
  const auto clips = all<toolkit::PushClipItem>();
  ASSERT_EQ(clips.size(), 1u) << "the wide child is clipped to the card";
  EXPECT_EQ(clips[0]->corner_radii, toolkit::Corners<float>::all(11));

  switch_mode(ThemeMode::Dark);
  const toolkit::QuadItem& dark = quad("card");
  EXPECT_EQ(dark.background.color, rgb_to_hsla(0x17181B));
  EXPECT_EQ(dark.border_color, rgba(0xffffff, 0.075f));
}

TEST_F(CardsTest, CardHeaderLeadsWithAMutedIconAndLeavesTheTitleTheWindowsColour) {
  const toolkit::Hsla window_text = toolkit::rgb(0x123456);
  for (auto mode : MODES) {
    for (bool with_icon : {true, false}) {
      SCOPED_TRACE(::testing::Message() << testing::mode_name(mode) << (with_icon ? " icon" : ""));
      draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
        std::optional<IconName> icon;
        if (with_icon) icon = IconName::Sun;
        return toolkit::div()
            .flex_col()
            .w(px(400))
            .text_color(window_text)
            .child(card_header("Appearance & Language", icon, app).id("header"));
      });
      const toolkit::Bounds header = bounds("header");
      EXPECT_EQ(header.size.height, 44);
      EXPECT_EQ(header.size.width, 400);
      const toolkit::QuadItem& line = quad("header");
      EXPECT_EQ(line.border_widths, (toolkit::Edges<float>{0, 0, 1, 0}));
      EXPECT_EQ(line.border_color, entry_color(6));

      const auto icons = all<toolkit::SvgItem>();
      float title_x = header.origin.x + 14;
      if (with_icon) {
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0]->path, "icons/sun.svg");
        EXPECT_EQ(icons[0]->color, entry_color(9));
        // Centred in the 43 px above the bottom line.
        EXPECT_EQ(icons[0]->bounds,
                  (toolkit::Bounds{{header.origin.x + 14, header.origin.y + 13.5f}, {16, 16}}));
        title_x += 16 + 8;
      } else {
        EXPECT_TRUE(icons.empty());
      }
      ASSERT_FALSE(glyphs().empty());
      EXPECT_EQ(glyphs().front()->glyphs.front().origin.x, title_x);
      EXPECT_EQ(glyphs().front()->color, window_text);
      EXPECT_EQ(glyphs().front()->font_size, 15);
    }
  }
}

TEST_F(CardsTest, CardHeaderKeepsItsHeightInAShortCardAndWrapsALongTitle) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return toolkit::div()
        .flex()
        .flex_col()
        .items_start()
        .child(card(app).flex().flex_col().w(px(160)).h(px(30)).child(
            card_header("Log", IconName::FileText, app).id("short")))
        .child(card(app).flex().flex_col().w(px(160)).child(
            card_header("Paired devices · 12 computers and phones", IconName::User, app)
                .id("long")));
  });
  EXPECT_EQ(bounds("short").size.height, 44);
  EXPECT_EQ(bounds("long").size.height, 44);
  std::set<float> long_lines;
  for (const toolkit::GlyphRunItem* run : glyphs())
    for (const toolkit::Glyph& glyph : run->glyphs)
      if (glyph.origin.y > bounds("long").origin.y) long_lines.insert(glyph.origin.y);
  EXPECT_GT(long_lines.size(), 1u) << "the title wraps, never cut";
  EXPECT_EQ(element("long").text, "Paired devices · 12 computers and phones");
}

TEST_F(CardsTest, SheetHeaderPutsTheIconOnAnAccentTileInEachMode) {
  struct Expect {
    ThemeMode mode;
    std::uint32_t accent;
    float fill, frame;
  };
  for (auto [mode, accent, fill, frame] : {Expect{ThemeMode::Light, 0x3B5BFD, 0.09f, 0.18f},
                                           Expect{ThemeMode::Dark, 0x8AA2FF, 0.16f, 0.3f}}) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return sheet_header("layers", "Session branches", app).id("sheet");
    });
    const toolkit::Hsla ink = rgb_to_hsla(accent);
    const toolkit::Bounds row = bounds("sheet");
    const auto quads = all<toolkit::QuadItem>();
    ASSERT_EQ(quads.size(), 1u);
    const toolkit::QuadItem& tile = *quads[0];
    EXPECT_EQ(tile.bounds, (toolkit::Bounds{row.origin, {28, 28}}));
    EXPECT_EQ(tile.corner_radii, toolkit::Corners<float>::all(8));
    EXPECT_EQ(tile.border_widths, toolkit::Edges<float>::all(1));
    EXPECT_EQ(tile.background.color, ink.fade(fill));
    EXPECT_EQ(tile.border_color, ink.fade(frame));

    const auto icons = all<toolkit::SvgItem>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->path, "icons/layers.svg");
    EXPECT_EQ(icons[0]->color, ink);
    EXPECT_EQ(icons[0]->bounds, (toolkit::Bounds{{row.origin.x + 7, row.origin.y + 7}, {14, 14}}));

    EXPECT_EQ(glyphs().front()->color, entry_color(7));
    EXPECT_EQ(glyphs().front()->font_size, 15);
    EXPECT_EQ(glyphs().front()->glyphs.front().origin.x, row.origin.x + 28 + 10);
  }
}

TEST_F(CardsTest, SheetHeaderCutsALongTitleOnOneLine) {
  const std::string title = "Keep and commit changes to every file the agent touched today";
  draw(
      ThemeMode::Light,
      [&](toolkit::App& app) -> toolkit::AnyElement {
        return sheet_header("git-commit-horizontal", title, app).id("sheet");
      },
      220);
  const toolkit::Bounds row = bounds("sheet");
  EXPECT_EQ(row.size.width, 220);
  EXPECT_EQ(baselines().size(), 1u);
  EXPECT_LT(glyph_count(), title.size()) << "cut with an ellipsis";
  for (const toolkit::GlyphRunItem* run : glyphs())
    for (const toolkit::Glyph& glyph : run->glyphs) EXPECT_LT(glyph.origin.x, row.origin.x + 220);
}

TEST_F(CardsTest, SectionLabelIsMutedAndInFullCapitals) {
  struct Case {
    const char* text;
    const char* shown;
  };
  for (auto mode : MODES) {
    for (auto [text, shown] :
         {Case{"Notifications", "NOTIFICATIONS"}, Case{"Thông báo", "THÔNG BÁO"},
          Case{"Straße & Ölbaum", "STRASSE & ÖLBAUM"}}) {
      SCOPED_TRACE(::testing::Message() << testing::mode_name(mode) << " " << text);
      draw(mode, [text](toolkit::App& app) -> toolkit::AnyElement {
        return section_label(text, app).id("label");
      });
      const toolkit::ElementRecord& label = element("label");
      EXPECT_EQ(label.text, shown);
      EXPECT_EQ(label.text_style.color, entry_color(9));
      EXPECT_EQ(label.text_style.text.font_size, 11.5f);
      EXPECT_EQ(label.text_style.text.font.weight, 600);
    }
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
