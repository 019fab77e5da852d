#include "app/kit/chips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "app/kit/text_lines.h"
#include "app/kit/tone.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::Hsla;
using toolkit::px;
using widgets::ThemeMode;

class ChipsTest : public testing::BuilderTest {};

TEST_F(ChipsTest, ChipShowsEveryDigitAndIsNeverNarrowerThanTall) {
  struct Case {
    std::uint64_t count;
    const char* digits;
  };
  for (auto [count, digits] :
       {Case{0, "0"}, Case{7, "7"}, Case{42, "42"}, Case{UINT64_MAX, "18446744073709551615"}}) {
    SCOPED_TRACE(digits);
    draw(ThemeMode::Light,
         [count](toolkit::App& app) -> toolkit::AnyElement { return chip(count, app).id("chip"); });
    EXPECT_EQ(element("chip").text, digits);
    const toolkit::Bounds box = bounds("chip");
    EXPECT_EQ(box.size.height, 20);
    EXPECT_GE(box.size.width, 20);
    // The digits sit in the middle of the pill.
    const auto runs = glyphs();
    ASSERT_FALSE(runs.empty());
    const float first = runs.front()->glyphs.front().origin.x;
    EXPECT_GE(first, box.origin.x + 6);
    if (count < 10) {
      EXPECT_EQ(box.size.width, 20) << "one digit takes the minimum width";
      EXPECT_GT(first, box.origin.x + 6) << "and are centred in it";
    }
  }
}

TEST_F(ChipsTest, ChipAndKeyCapAreGreyInBothModesWithFiguresLinedUp) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .gap(px(4))
          .child(chip(3, app).id("chip"))
          .child(kbd("Ctrl ⇧ K", app).id("kbd"));
    });
    const bool dark = mode == ThemeMode::Dark;
    const toolkit::QuadItem& pill = quad("chip");
    EXPECT_EQ(pill.background.color, rgb_to_hsla(dark ? 0x1F2125 : 0xF4F4F5));
    EXPECT_EQ(pill.corner_radii, toolkit::Corners<float>::all(10)) << "fully round";
    EXPECT_EQ(pill.border_widths, toolkit::Edges<float>::all(0));
    EXPECT_EQ(element("chip").text_style.color, rgb_to_hsla(dark ? 0xBABDC6 : 0x52525B));
    EXPECT_EQ(element("chip").text_style.text.font_size, 11.5f);

    const toolkit::QuadItem& cap = quad("kbd");
    EXPECT_EQ(cap.background.color, rgb_to_hsla(dark ? 0x1F2125 : 0xF4F4F5));
    EXPECT_EQ(cap.border_color, rgb_to_hsla(dark ? 0x30323A : 0xE4E4E7));
    EXPECT_EQ(cap.border_widths, toolkit::Edges<float>::all(1));
    EXPECT_EQ(cap.corner_radii, toolkit::Corners<float>::all(5));
    EXPECT_EQ(bounds("kbd").size.height, 20);
    EXPECT_EQ(element("kbd").text_style.color, rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D));
    for (const char* id : {"chip", "kbd"})
      EXPECT_EQ(element(id).text_style.text.font.features, TABULAR_FIGURES()) << id;
  }
}

TEST_F(ChipsTest, AKeyCapIsOnlyAsWideAsItsLabelAndNeitherShrinksInACrowdedRow) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return toolkit::div()
        .flex()
        .flex_col()
        .items_start()
        .child(toolkit::div()
                   .id("bare")
                   .text_size(px(11.5f))
                   .font_features(TABULAR_FIGURES())
                   .child("↵"))
        .child(kbd("↵", app).id("kbd"))
        .child(toolkit::div()
                   .id("crowded")
                   .flex()
                   .w(px(30))
                   .child(kbd("Ctrl O", app).id("kbd2"))
                   .child(chip(1234, app).id("chip"))
                   .child(badge("Running", Tone::Brand, true, app).id("badge")));
  });
  // Six px of padding and a hairline on each side, and no minimum width.
  EXPECT_EQ(bounds("kbd").size.width, bounds("bare").size.width + 14);
  for (const char* id : {"kbd2", "chip", "badge"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(element(id).style.layout.flex_shrink, 0);
    EXPECT_GT(bounds(id).size.width, 30);
  }
}

TEST_F(ChipsTest, BadgeTakesItsTonesThreeColoursAndLeadsWithADotWhenAsked) {
  const Tone tones[] = {Tone::Neutral, Tone::Ok, Tone::Warn, Tone::Err,
                        Tone::Brand,   Tone{5},  Tone{255}};
  for (auto mode : MODES) {
    for (Tone tone : tones) {
      for (bool dot : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << testing::mode_name(mode) << " tone " << int(tone) << (dot ? " dot" : ""));
        draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
          return badge(std::string("Waiting"), tone, dot, app).id("badge");
        });
        const Tone read = static_cast<std::uint8_t>(tone) > 4 ? Tone::Neutral : tone;
        const toolkit::Bounds box = bounds("badge");
        EXPECT_EQ(box.size.height, 22);
        const toolkit::QuadItem& pill = quad("badge");
        EXPECT_EQ(pill.background.color, tone_soft_color(read, app_));
        EXPECT_EQ(pill.border_color, tone_tint_color(read, app_));
        EXPECT_EQ(pill.border_widths, toolkit::Edges<float>::all(1));
        EXPECT_EQ(pill.corner_radii, toolkit::Corners<float>::all(11));
        // Neutral's frame is opaque grey; every other tone's is see-through.
        EXPECT_EQ(pill.border_color.a, read == Tone::Neutral ? 1.0f : 0.3f);
        EXPECT_EQ(element("badge").text_style.text.font.weight, 500);
        EXPECT_EQ(element("badge").text_style.text.font_size, 12.5f);
        EXPECT_EQ(element("badge").text, "Waiting");

        const Hsla ink = tone_color(read, app_);
        EXPECT_EQ(glyphs().front()->color, ink);
        const float text_x = glyphs().front()->glyphs.front().origin.x;
        const auto quads = all<toolkit::QuadItem>();
        ASSERT_EQ(quads.size(), dot ? 2u : 1u);
        if (dot) {
          const toolkit::QuadItem& disc = *quads.back();
          EXPECT_EQ(disc.bounds, (toolkit::Bounds{{box.origin.x + 9, box.origin.y + 8}, {6, 6}}));
          EXPECT_EQ(disc.background.color, ink);
          EXPECT_EQ(disc.corner_radii, toolkit::Corners<float>::all(3));
          EXPECT_EQ(text_x, box.origin.x + 9 + 6 + 5) << "a 5-px gap after the dot";
        } else {
          EXPECT_EQ(text_x, box.origin.x + 9);
        }
      }
    }
  }
}

TEST_F(ChipsTest, BrandBadgeIsOpaquePaleBlueInLightAndTranslucentInDark) {
  for (auto mode : MODES) {
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return badge("Running", Tone::Brand, false, app).id("badge");
    });
    const Hsla fill = quad("badge").background.color;
    if (mode == ThemeMode::Light) {
      EXPECT_EQ(fill, rgb_to_hsla(0xF0F3FF));
    } else {
      EXPECT_EQ(fill, rgb_to_hsla(0xA9B8FF).fade(0.1f));
    }
  }
}

TEST_F(ChipsTest, ColoursFollowAModeSwitchAtTheNextFrame) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return toolkit::div()
        .flex()
        .child(chip(1, app).id("chip"))
        .child(badge("Failed", Tone::Err, true, app).id("badge"))
        .child(kbd("Esc", app).id("kbd"));
  });
  switch_mode(ThemeMode::Dark);
  EXPECT_EQ(quad("chip").background.color, rgb_to_hsla(0x1F2125));
  EXPECT_EQ(quad("badge").border_color, rgb_to_hsla(0xF87171).fade(0.3f));
  EXPECT_EQ(quad("kbd").border_color, rgb_to_hsla(0x30323A));
  EXPECT_EQ(element("badge").text_style.color, rgb_to_hsla(0xF87171));
}

}  // namespace
}  // namespace kestrov_ide::kit
