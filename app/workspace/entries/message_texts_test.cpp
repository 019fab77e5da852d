#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/composer/effort_chip_motion.h"
#include "app/workspace/entries/reasoning_text.h"
#include "app/workspace/entries/user_message_text.h"

namespace kestrov_ide::workspace::entries {
namespace {

TEST(UserMessageText, TellsMarkdownFromPlainPrompts) {
  struct Case {
    std::string_view text;
    bool markdown;
  };
  const Case cases[] = {
      {"", false},
      {"fix the build please", false},
      {"make it **bold**", true},
      {"snake__case", true},
      {"run `ls`", true},
      {"~~old~~", true},
      {"see [docs](x)", true},
      {"intro\n  - item", true},
      {"> quoted", true},
      {"# Title", true},
      {"## Sub", true},
      {"### Third", true},
      {"#hashtag", false},
      {"-dash", false},
      {"12. twelve", true},
      {"12.twelve", false},
      {"a. not a number", false},
      {"v1. x", false},
      {"line\r\n* star", true},
  };
  for (const Case& c : cases) EXPECT_EQ(looks_like_markdown(c.text), c.markdown) << c.text;
}

TEST(UserMessageText, FitsShortMarkdownBubbles) {
  const std::string line51(51, 'a');
  const std::string line52(52, 'a');
  ASSERT_TRUE(user_bubble_fit_width(line51, 14).has_value());
  EXPECT_FLOAT_EQ(*user_bubble_fit_width(line51, 14), 51 * 9.5f + 52);
  EXPECT_FALSE(user_bubble_fit_width(line52, 14).has_value());
  EXPECT_FALSE(user_bubble_fit_width("a\nb\nc", 14).has_value());
  // Short prompts keep at least 160 px; characters are counted, not bytes.
  EXPECT_FLOAT_EQ(*user_bubble_fit_width("**hi**", 15), 160);
  EXPECT_FLOAT_EQ(*user_bubble_fit_width(std::string(20, 'x') + "\n`ơ`", 14),
                  std::max(160.0f, 20 * 9.5f + 52));
  EXPECT_FLOAT_EQ(*user_bubble_fit_width("`" + std::string(48, 'x') + "`", 18),
                  std::min(600.0f * 18 / 14, 50 * 18 * 9.5f / 14 + 52));
}

TEST(InlineMarkdown, StripsMarksToPlainWords) {
  struct Case {
    std::string_view line;
    std::string_view plain;
  };
  const Case cases[] = {
      {"**Planning** the change", "Planning the change"},
      {"  ## Heading  ", "Heading"},
      {"- item with __under__", "item with under"},
      {"> quote ~~gone~~", "quote gone"},
      {"see [the docs](https://x.y/z) now", "see the docs now"},
      {"a   lot\tof  space", "a lot of space"},
      {"[unclosed](link", "[unclosed](link"},
      {"###", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(answer::strip_inline_markdown(c.line), c.plain) << c.line;
}

TEST(ReasoningText, TitleFromTheLatestFilledPartAndBodyFromAll) {
  const ReasoningSummary summary =
      summarize_reasoning({"", "  ", "**Planning** the change\nthen the rest"});
  EXPECT_EQ(summary.title, "Planning the change");
  EXPECT_EQ(summary.full_text, "**Planning** the change\nthen the rest");

  const ReasoningSummary joined = summarize_reasoning({" first ", "", "second\n", "  "});
  EXPECT_EQ(joined.title, "second");
  EXPECT_EQ(joined.full_text, "first\n\nsecond");

  EXPECT_FALSE(summarize_reasoning({}).title.has_value());
  EXPECT_FALSE(summarize_reasoning({" ", "\n"}).title.has_value());

  const std::string long_line(100, 'w');
  const ReasoningSummary cut = summarize_reasoning({long_line});
  ASSERT_TRUE(cut.title.has_value());
  EXPECT_EQ(*cut.title, std::string(79, 'w') + "…");
}

TEST(EffortChipMotion, FollowsTheCurveOfEachKind) {
  struct Case {
    composer::EffortMotionKind kind;
    float t;
    float sx, sy, dy;
  };
  const Case cases[] = {
      {0, 0.37f, 1, 1, 0},
      {1, 0, 1, 1, 0},
      {1, 0.25f, 1.06f, 1.06f, 0},
      {1, 0.5f, 1.12f, 1.12f, 0},
      {1, 1, 1, 1, 0},
      {2, 0.1f, 1.03f, 1.06f, -0.25f},
      {2, 0.2f, 1.06f, 1.12f, -0.5f},
      {2, 0.45f, 0.97f, 0.94f, 0.5f},
      {2, 0.7f, 1.04f, 1.08f, -0.5f},
      {2, 1, 1, 1, 0},
      {7, 0.45f, 0.97f, 0.94f, 0.5f},
  };
  for (const Case& c : cases) {
    const toolkit::Transform m = composer::effort_chip_transform(c.kind, c.t);
    EXPECT_NEAR(m.scale.x, c.sx, 1e-5) << c.kind << " at " << c.t;
    EXPECT_NEAR(m.scale.y, c.sy, 1e-5) << c.kind << " at " << c.t;
    EXPECT_NEAR(m.translation.y, c.dy, 1e-5) << c.kind << " at " << c.t;
    EXPECT_EQ(m.translation.x, 0) << c.kind << " at " << c.t;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
