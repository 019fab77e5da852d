#include "app/main_window_size.h"

#include <gtest/gtest.h>

#include <limits>

namespace kestrov_ide {
namespace {

TEST(MainWindowSizeTest, FromTheDisplayAndTheStoredSize) {
  constexpr float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
  constexpr float INF = std::numeric_limits<float>::infinity();
  using Stored = std::optional<std::pair<float, float>>;
  struct Case {
    std::optional<toolkit::Size> display;
    Stored stored;
    toolkit::Size want;
  };
  const Case cases[] = {
      {toolkit::Size{1920, 1080}, {}, {1689.6f, 950.4f}},
      {toolkit::Size{1280, 720}, {}, {1360, 860}},
      {toolkit::Size{3840, 2160}, {}, {1780, 1120}},
      {{}, {}, {1620, 1020}},
      // Within 4 of the old default in both sides: not the user's choice.
      {toolkit::Size{1920, 1080}, Stored{{1281, 819}}, {1689.6f, 950.4f}},
      {toolkit::Size{1920, 1080}, Stored{{1276.5f, 823.5f}}, {1689.6f, 950.4f}},
      {toolkit::Size{1920, 1080}, Stored{{1200, 820}}, {1200, 820}},
      {toolkit::Size{1920, 1080}, Stored{{1280, 824}}, {1280, 824}},
      {{}, Stored{{300, 200}}, {520, 420}},
      {{}, Stored{{5000, 3000}}, {5000, 3000}},
      {{}, Stored{{NAN_VALUE, 900}}, {1620, 1020}},
      {{}, Stored{{1000, INF}}, {1620, 1020}},
  };
  for (const Case& c : cases) {
    toolkit::Size size = main_window_size(c.display, c.stored);
    std::string shown =
        c.stored ? std::to_string(c.stored->first) + "x" + std::to_string(c.stored->second)
                 : "(none)";
    EXPECT_FLOAT_EQ(size.width, c.want.width) << shown;
    EXPECT_FLOAT_EQ(size.height, c.want.height) << shown;
  }
}

}  // namespace
}  // namespace kestrov_ide
