#include "toolkit/platform_sdl/double_press.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit::sdl {
namespace {

struct Press {
  std::uint32_t time_ms;
  Point at;
  bool double_click;
};

TEST(DoublePress, TwoQuickPressesAtOnePlaceMakeADoubleClick) {
  const std::vector<std::vector<Press>> sequences = {
      {{1000, {10, 10}, false}, {1200, {11, 9}, true}},
      // A third press starts a new pair.
      {{1000, {10, 10}, false},
       {1100, {10, 10}, true},
       {1200, {10, 10}, false},
       {1300, {10, 10}, true}},
      {{1000, {10, 10}, false}, {1501, {10, 10}, false}, {1900, {10, 10}, true}},
      {{1000, {10, 10}, false}, {1100, {20, 10}, false}, {1200, {20, 12}, true}},
      // The tick counter wrapping around.
      {{0xFFFFFF00u, {5, 5}, false}, {0x40, {5, 5}, true}},
  };
  for (const auto& sequence : sequences) {
    DoublePress presses;
    for (const auto& press : sequence) {
      EXPECT_EQ(presses.press(press.time_ms, press.at), press.double_click)
          << "press at " << press.time_ms;
    }
  }
}

}  // namespace
}  // namespace toolkit::sdl
