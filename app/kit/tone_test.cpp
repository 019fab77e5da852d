#include "app/kit/tone.h"

#include <gtest/gtest.h>

#include "app/kit/palette.h"
#include "toolkit/app/test_app.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

struct ToneCase {
  Tone tone;
  std::uint32_t light, dark;  // text colours
};

const ToneCase TONES[] = {
    {Tone::Neutral, 0x52525B, 0xBABDC6},
    {Tone::Ok, 0x0F6A35, 0x4ADE80},
    {Tone::Warn, 0x954306, 0xFBBF24},
    {Tone::Err, 0xAD1F1F, 0xF87171},
    {Tone::Brand, 0x2A45D8, 0xA9B8FF},
    {static_cast<Tone>(5), 0x52525B, 0xBABDC6},
    {static_cast<Tone>(255), 0x52525B, 0xBABDC6},
};

TEST(Tones, ResolveAgainstTheModeAtEachCall) {
  toolkit::TestApp app;
  for (widgets::ThemeMode mode : {widgets::ThemeMode::Light, widgets::ThemeMode::Dark}) {
    widgets::set_theme_mode(app, mode);
    const bool dark = mode == widgets::ThemeMode::Dark;
    for (const auto& c : TONES) {
      SCOPED_TRACE(::testing::Message() << "tone " << int(c.tone) << (dark ? " dark" : " light"));
      const toolkit::Hsla text = rgb_to_hsla(dark ? c.dark : c.light);
      EXPECT_EQ(tone_color(c.tone, app), text);
      const bool neutral = c.light == 0x52525B;
      if (neutral) {
        EXPECT_EQ(tone_soft_color(c.tone, app), palette_color(app, 3));
        EXPECT_EQ(tone_tint_color(c.tone, app), palette_color(app, 5));
        EXPECT_EQ(tone_tint_color(c.tone, app).a, 1.0f);
      } else {
        EXPECT_EQ(tone_tint_color(c.tone, app), text.fade(0.3f));
        if (c.tone != Tone::Brand) {
          EXPECT_EQ(tone_soft_color(c.tone, app), text.fade(0.1f));
        }
      }
    }
  }
}

TEST(Tones, BrandSoftIsOpaqueInLightAndSeeThroughInDark) {
  toolkit::TestApp app;
  widgets::set_theme_mode(app, widgets::ThemeMode::Light);
  EXPECT_EQ(tone_soft_color(Tone::Brand, app), rgb_to_hsla(0xF0F3FF));
  widgets::set_theme_mode(app, widgets::ThemeMode::Dark);
  EXPECT_EQ(tone_soft_color(Tone::Brand, app), rgb_to_hsla(0xA9B8FF).fade(0.1f));
}

}  // namespace
}  // namespace kestrov_ide::kit
