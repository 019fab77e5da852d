#include "app/workspace/chat_area_values.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace {
namespace {

TEST(ChatAreaWidths, FollowTheReadingSizeWithinItsBounds) {
  EXPECT_FLOAT_EQ(composer_width(std::nullopt), 828);
  EXPECT_FLOAT_EQ(composer_width(18), 984);
  EXPECT_FLOAT_EQ(composer_width(10), 724);
  EXPECT_FLOAT_EQ(composer_width(40), 984);
  EXPECT_FLOAT_EQ(reading_width(std::nullopt), 780);
  EXPECT_FLOAT_EQ(reading_width(13), 676);
  EXPECT_FLOAT_EQ(reading_width(18), 936);
}

}  // namespace
}  // namespace kestrov_ide::workspace
