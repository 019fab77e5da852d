#include "app/workspace/builders/sign_in_elements.h"

#include <gtest/gtest.h>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::builders {
namespace {

using kit::rgb_to_hsla;
using kit::testing::MODES;
using toolkit::Hsla;
using widgets::ThemeMode;

class SignInElementsTest : public kit::testing::BuilderTest {};

TEST_F(SignInElementsTest, CategoryColoursFollowTheModeOnlyWhereTheyComeFromThePalette) {
  const Hsla fixed[] = {rgb_to_hsla(0x94A3B8), rgb_to_hsla(0x64748B), rgb_to_hsla(0x22C55E),
                        rgb_to_hsla(0xEAB308)};
  for (auto mode : MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    widgets::set_theme_mode(app_, mode);
    const bool dark = mode == ThemeMode::Dark;
    for (int kind = 0; kind < 4; ++kind)
      EXPECT_EQ(context_category_color(app_, static_cast<ContextCategory>(kind)), fixed[kind]);
    EXPECT_EQ(context_category_color(app_, ContextCategory::Messages),
              rgb_to_hsla(dark ? 0x8AA2FF : 0x4A67FE));
    EXPECT_EQ(context_category_color(app_, ContextCategory::FreeSpace), (Hsla{0, 0, 0, 0}));
    EXPECT_EQ(context_category_color(app_, ContextCategory::AutocompactBuffer),
              rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D).fade(0.32f));
  }
}

TEST_F(SignInElementsTest, CategoryLabelsInBothLanguages) {
  {
    kestrov_kernel::ScopedUiLanguage english(true);
    EXPECT_EQ(context_category_label(ContextCategory::McpInstructions), "MCP server instructions");
    EXPECT_EQ(context_category_label(ContextCategory::Skills), "Skills");
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(context_category_label(ContextCategory::AutocompactBuffer), "Vùng đệm tự nén");
  EXPECT_EQ(context_category_label(ContextCategory::Skills), "Skills");
}

TEST_F(SignInElementsTest, FeatureLineKeepsItsTileAndWrapsALongText) {
  std::string long_text;
  for (int i = 0; i < 60; ++i) long_text += "wallet ";
  for (auto mode : MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    draw(
        mode,
        [&](toolkit::App& app) -> toolkit::AnyElement {
          return sign_in_feature_line(app, "icons/wallet.svg", long_text).id("line");
        },
        300);
    const toolkit::Bounds line = bounds("line");
    EXPECT_EQ(line.size.width, 300) << "the line takes the whole width";
    const toolkit::QuadItem& tile = *all<toolkit::QuadItem>().front();
    EXPECT_EQ(tile.bounds.size, (toolkit::Size{30, 30}));
    EXPECT_EQ(tile.background.color, entry_color(3));
    EXPECT_EQ(tile.corner_radii, toolkit::Corners<float>::all(8));
    EXPECT_GT(line.size.height, 30) << "the text wraps onto more lines";
    for (const toolkit::GlyphRunItem* run : glyphs()) EXPECT_EQ(run->color, entry_color(8));
  }
}

TEST_F(SignInElementsTest, FeatureLinesInOrder) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const auto lines = sign_in_feature_lines();
  EXPECT_EQ(lines[0].icon_path, "icons/message-circle.svg");
  EXPECT_EQ(lines[1].text, "Paid from your KESTROV wallet, no API key");
  EXPECT_EQ(lines[2].icon_path, "icons/shield-check.svg");
}

TEST_F(SignInElementsTest, CommandTagIsBrandTintedMonospace) {
  for (auto mode : MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return command_tag(app, "/context").id("tag");
    });
    const bool dark = mode == ThemeMode::Dark;
    const Hsla brand = rgb_to_hsla(dark ? 0x6D8BFF : 0x3B5BFD);
    const toolkit::QuadItem& tag = quad("tag");
    EXPECT_EQ(tag.background.color, brand.fade(0.15f));
    EXPECT_EQ(tag.border_color, brand.fade(0.3f));
    EXPECT_EQ(tag.border_widths, toolkit::Edges<float>::all(1));
    const auto& style = element("tag").text_style;
    EXPECT_EQ(style.color, rgb_to_hsla(dark ? 0xA9B8FF : 0x2A45D8));
    EXPECT_EQ(style.text.font.family, "Geist Mono");
    EXPECT_EQ(style.text.font_size, 11.5f);
    EXPECT_EQ(element("tag").text, "/context");
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
