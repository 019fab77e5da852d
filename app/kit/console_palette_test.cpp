#include "app/kit/console_palette.h"

#include <gtest/gtest.h>

#include "app/kit/palette.h"
#include "toolkit/app/test_app.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

TEST(ConsolePalette, FollowsTheThemesModeAtEachCall) {
  toolkit::TestApp app;
  EXPECT_EQ(&console_palette(app), &LIGHT_CONSOLE_PALETTE);
  EXPECT_EQ(console_color(app, 5, 0.7f), rgb_to_hsla(0x09090B).fade(0.7f));
  EXPECT_EQ(console_color(app, 4), rgb_to_hsla(0xE4E4E7));

  widgets::set_theme_mode(app, widgets::ThemeMode::Dark);
  EXPECT_EQ(&console_palette(app), &DARK_CONSOLE_PALETTE);
  EXPECT_EQ(console_color(app, 5, 0.7f), rgb_to_hsla(0xD4D4D8).fade(0.7f));
  EXPECT_EQ(console_color(app, 4), rgb_to_hsla(0x3F3F46));
  EXPECT_TRUE(console_color(app, CONSOLE_PALETTE_SIZE).is_transparent());
}

}  // namespace
}  // namespace kestrov_ide::kit
