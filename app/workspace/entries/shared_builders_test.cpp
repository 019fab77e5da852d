#include "app/workspace/entries/shared_builders.h"

#include <gtest/gtest.h>

#include "app/kit/motion.h"
#include "app/workspace/entries/testing_entry_context.h"

namespace kestrov_ide::workspace::entries {
namespace {

TEST(EntryPaths, ImageNamesAndDisplayNames) {
  struct Case {
    std::string_view path;
    bool image;
    std::string_view shown;
  };
  const Case cases[] = {
      {"shot.PNG", true, "shot.PNG"},
      {"dir/a.jpeg", true, "a.jpeg"},
      {".png", false, ".png"},
      {"photo.png/", true, "photo.png"},
      {"image.svg", false, "image.svg"},
      {"archive.tar", false, "archive.tar"},
      {"..", false, ".."},
      {"/", false, "/"},
      {"/home/u/report.pdf", false, "report.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_image_path(c.path), c.image) << c.path;
    EXPECT_EQ(file_name_or_path(c.path), c.shown) << c.path;
  }
}

TEST(StreamingCursor, SitsAfterTheLastVisibleCharacterAndSkipsTableRows) {
  kit::fix_motion_clock(0.1);  // the blink's visible half
  const std::string cursor(STREAMING_CURSOR);
  EXPECT_EQ(streaming_cursor_text(""), "");
  EXPECT_EQ(streaming_cursor_text(" \n\t"), " \n\t");
  EXPECT_EQ(streaming_cursor_text("Hello\n\n"), "Hello" + cursor);
  EXPECT_EQ(streaming_cursor_text("| a | b |\n  | 1 | 2 |"), "| a | b |\n  | 1 | 2 |");
  EXPECT_EQ(streaming_cursor_text("| a |\nafter"), "| a |\nafter" + cursor);
  kit::fix_motion_clock(0.8);  // the dark half keeps the text as it is
  if (!kit::motion_still()) {
    EXPECT_EQ(streaming_cursor_text("Hi  "), "Hi  ");
  }
  kit::fix_motion_clock(std::nullopt);
}

TEST(PendingPulse, HeldStillSitsHalfway) {
  const PulseStyle style =
      pulse_style_at(toolkit::Hsla{.h = 0.6f, .s = 0.5f, .l = 0.5f, .a = 0.5f}, 0.5f);
  EXPECT_FLOAT_EQ(style.border.a, 0.3375f);
  ASSERT_EQ(style.shadows.size(), 1u);
  EXPECT_FLOAT_EQ(style.shadows[0].color.a, 0.045f);
  EXPECT_FLOAT_EQ(style.shadows[0].spread, 1.5f);
}

class CodeChipTest : public testing::EntryTest {};

TEST_F(CodeChipTest, ShowsSeveralLinesOnOne) {
  draw(widgets::ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return code_chip("git status\ngit diff", app).id("chip");
  });
  EXPECT_EQ(element("chip").text, "git status git diff");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
