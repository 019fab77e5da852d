#include "app/workspace/composer/toolbar_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrov_ide::workspace::composer {
namespace {

// A new core session: the mode chip (icon from density 1), the folder chip (icon from 2),
// a short model name, an effort chip and the gauge, behind the 28 px paperclip.
ComposerToolbarFit core_toolbar() {
  return {
      .items = {{"Mode Plan only", 1}, {"my-project", 2}},
      .model_label = "gpt-5",
      .effort_label = "High",
      .action_buttons = 1,
      .extra_width = 28,
      .gauge_shown = true,
  };
}

TEST(ToolbarFitTest, EstimatesTheWidthOfEachDensity) {
  const ComposerToolbarFit fit = core_toolbar();
  // Every label, the wide gauge and the mic.
  EXPECT_NEAR(estimated_toolbar_width(fit, 0, 29), 682.8, 1e-3);
  // The mode chip is an icon, the gauge narrow.
  EXPECT_NEAR(estimated_toolbar_width(fit, 1, 29), 519.6, 1e-3);
  EXPECT_NEAR(estimated_toolbar_width(fit, 2, 29), 447.6, 1e-3);
  // The effort chip is compact and the mic is gone.
  EXPECT_NEAR(estimated_toolbar_width(fit, 3, 29), 316, 1e-3);
  EXPECT_NEAR(estimated_toolbar_width(fit, 4, 0), 224, 1e-3);
}

TEST(ToolbarFitTest, EachDensityStartsWhereTheWiderOneNoLongerFits) {
  const ComposerToolbarFit fit = core_toolbar();
  const float w0 = estimated_toolbar_width(fit, 0, 29);
  const float w1 = estimated_toolbar_width(fit, 1, 29);
  const float w2 = estimated_toolbar_width(fit, 2, 29);
  const float w3 = estimated_toolbar_width(fit, 3, 29);
  struct Case {
    const char* what;
    float width;
    ToolbarDensity density;
  };
  const Case cases[] = {
      {"very wide", 2000, {0, 160}},
      {"exactly the labelled width", w0, {0, 160}},
      {"a hair narrower", w0 - 0.01f, {1, 160}},
      {"exactly level 1", w1, {1, 160}},
      {"level 2 gives the name what is left", 519.5f, {2, 100}},
      {"level 2 with room for a long name", 500, {2, 81}},
      {"exactly level 2: at least 48 px", w2, {2, 48}},
      {"level 3 caps the name at 112 px", w2 - 0.01f, {3, 112}},
      {"exactly level 3", w3, {3, 48}},
      {"below everything: no name", w3 - 0.01f, {4, 0}},
      {"no room at all", 0, {4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fit_composer_toolbar(fit, c.width), c.density) << c.width;
  }
}

TEST(ToolbarFitTest, CountsCharactersNotBytesAndCapsTheModelName) {
  ComposerToolbarFit english = core_toolbar();
  ComposerToolbarFit vietnamese = english;
  vietnamese.items[0].label = "Chế độ Chỉ lập kế hoạch";  // 23 characters, 29 bytes
  english.items[0].label = "Mode Plan only and more";     // 23 characters
  for (std::uint8_t level = 0; level <= MAX_TOOLBAR_DENSITY; ++level) {
    EXPECT_FLOAT_EQ(estimated_toolbar_width(vietnamese, level, 50),
                    estimated_toolbar_width(english, level, 50));
  }

  // A long name takes at most 160 px into the estimate.
  ComposerToolbarFit long_name = core_toolbar();
  long_name.model_label = std::string(60, 'x');
  EXPECT_EQ(fit_composer_toolbar(long_name, estimated_toolbar_width(long_name, 0, 160)),
            (ToolbarDensity{0, 160}));
  EXPECT_EQ(fit_composer_toolbar(long_name, estimated_toolbar_width(long_name, 0, 160) - 1).level,
            1);
}

TEST(ToolbarFitTest, PartsOnlyCountWhileShown) {
  ComposerToolbarFit bare{.model_label = "m"};
  const float base = estimated_toolbar_width(bare, 0, 10);

  ComposerToolbarFit queued = bare;
  queued.action_buttons = 2;
  EXPECT_FLOAT_EQ(estimated_toolbar_width(queued, 0, 10) - base, 28 + 2);

  ComposerToolbarFit gauge = bare;
  gauge.gauge_shown = true;
  EXPECT_FLOAT_EQ(estimated_toolbar_width(gauge, 0, 10) - base, 104);
  EXPECT_FLOAT_EQ(estimated_toolbar_width(gauge, 1, 10) - estimated_toolbar_width(bare, 1, 10), 36);
}

TEST(ToolbarFitTest, TheMeterRedrawsOnlyForAChangeThatMatters) {
  const ComposerToolbarFit fit = core_toolbar();
  const float w1 = estimated_toolbar_width(fit, 1, 29);
  const ToolbarDensity at_600 = fit_composer_toolbar(fit, 600);
  ASSERT_EQ(at_600, (ToolbarDensity{1, 160}));

  struct Case {
    const char* what;
    float previous, measured;
    std::optional<ToolbarDensity> redraw;
  };
  const Case cases[] = {
      {"the same width", 600, 600, std::nullopt},
      {"half a pixel", 600, 600.5f, std::nullopt},
      {"half a pixel narrower", 600, 599.5f, std::nullopt},
      {"wider, still level 1", 600, 640, std::nullopt},
      {"wide enough for every label", 600, 700, ToolbarDensity{0, 160}},
      {"narrower than level 1", 600, 519, ToolbarDensity{2, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(toolbar_refit(fit, at_600, c.previous, c.measured), c.redraw);
  }

  // Just past the boundary: half a pixel across it is ignored, more is not.
  const ToolbarDensity at_w1 = fit_composer_toolbar(fit, w1);
  EXPECT_EQ(toolbar_refit(fit, at_w1, w1, w1 - 0.4f), std::nullopt);
  EXPECT_EQ(toolbar_refit(fit, at_w1, w1, w1 - 0.6f)->level, 2);

  // Level 2 moves the name's room with the width: any change over half a pixel redraws.
  const ToolbarDensity at_500 = fit_composer_toolbar(fit, 500);
  EXPECT_EQ(toolbar_refit(fit, at_500, 500, 501), (ToolbarDensity{2, 82}));
  EXPECT_EQ(toolbar_refit(fit, at_500, 500, 500.4f), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
