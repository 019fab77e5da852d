#include "app/settings/reading_size.h"

#include <gtest/gtest.h>

#include <optional>

namespace kestrov_ide::settings {
namespace {

using Size = std::optional<std::uint8_t>;

TEST(ReadingSizeTest, StepsRunFromThirteenToEighteenWithTheDefaultStoredAsNothing) {
  struct Case {
    Size stored;
    Size bigger;
    Size smaller;
  };
  const Case cases[] = {
      {std::nullopt, 16, 14},
      {13, 14, 13},
      {14, std::nullopt, 13},
      {16, 17, std::nullopt},
      {17, 18, 16},
      {18, 18, 17},
      // Values from a hand-edited file are brought within the bounds first.
      {15, 16, 14},
      {9, 14, 13},
      {40, 18, 17},
  };
  for (const Case& c : cases) {
    const int from = c.stored.value_or(0);
    EXPECT_EQ(reading_size_bigger(c.stored), c.bigger) << from;
    EXPECT_EQ(reading_size_smaller(c.stored), c.smaller) << from;
  }
}

TEST(ReadingSizeTest, RepeatedStepsStopAtBothEnds) {
  Size size;
  for (int i = 0; i < 10; ++i) size = reading_size_bigger(size);
  EXPECT_EQ(size, READING_SIZE_MAX);
  for (int i = 0; i < 10; ++i) size = reading_size_smaller(size);
  EXPECT_EQ(size, READING_SIZE_MIN);
}

}  // namespace
}  // namespace kestrov_ide::settings
