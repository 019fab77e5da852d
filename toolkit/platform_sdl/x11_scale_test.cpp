#include "toolkit/platform_sdl/x11_scale.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

TEST(XftDpi, TheDpiEntryIsFoundAmongTheOtherResources) {
  EXPECT_EQ(xft_dpi("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0f);
  EXPECT_EQ(xft_dpi("Xft.dpi: 144.5\r\n"), 144.5f);
  EXPECT_EQ(xft_dpi("Xft.dpi:\t96\nXft.dpi:\t120\n"), 120.0f) << "the last entry wins";
  for (const char* none : {"", "Xft.antialias:\t1\n", "Xft.dpi:\tlarge\n", "Xft.dpi:\t-96\n",
                           "Xft.dpix:\t192\n", "*.dpi:\t192\n"}) {
    EXPECT_EQ(xft_dpi(none), std::nullopt) << none;
  }
}

TEST(X11ScaleFactor, TheDesktopsScaleVariableComesFirstThenTheDpi) {
  struct Case {
    std::optional<std::string_view> gdk_scale;
    std::optional<float> dpi;
    float scale;
  };
  for (const auto& [gdk, dpi, scale] : std::vector<Case>{
           {std::nullopt, std::nullopt, 1},
           {std::nullopt, 96, 1},
           {std::nullopt, 192, 2},
           {std::nullopt, 144, 1.5f},
           {std::nullopt, 130, 1.25f},  // 1.354 rounds to a quarter
           {std::nullopt, 72, 1},       // never below 1
           {std::nullopt, 960, 4},      // nor above 4
           {"2", 96, 2},
           {"1", 192, 1},
           {"two", 192, 2},  // not a number: the dpi decides
           {"0", std::nullopt, 1},
       }) {
    EXPECT_EQ(x11_scale_factor(gdk, dpi), scale)
        << gdk.value_or("(unset)") << " " << dpi.value_or(0);
  }
}

}  // namespace
}  // namespace toolkit::sdl
