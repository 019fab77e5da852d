#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/app/test_app.h"

namespace toolkit {
namespace {

TEST(Assets, LoadByPathAndListByPrefix) {
  auto source = std::make_shared<MemoryAssetSource>();
  source->add("icons/zap.svg", "<svg/>").add("icons/close.svg", "<svg>x</svg>");
  source->add("fonts/Inter.ttf", "ttf").add("icons-extra/a.svg", "a");

  auto zap = source->load("icons/zap.svg");
  ASSERT_TRUE(zap.has_value() && zap->has_value());
  EXPECT_EQ((*zap)->view(), "<svg/>");
  EXPECT_FALSE((*zap)->is_owned()) << "static bytes are borrowed, not copied";
  auto missing = source->load("icons/nope.svg");
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->has_value()) << "a missing asset is not an error";

  EXPECT_EQ(*source->list("icons/"),
            (std::vector<std::string>{"icons/close.svg", "icons/zap.svg"}));
  EXPECT_EQ(source->list("sounds/")->size(), 0u);
  EXPECT_EQ(source->list("")->size(), 4u);

  // The app hands the same source to everything that draws.
  AppOptions options;
  options.platform = std::make_shared<TestPlatform>();
  options.assets = source;
  auto app = App::create(std::move(options));
  EXPECT_EQ((*app->asset_source().load("fonts/Inter.ttf"))->view(), "ttf");
}

}  // namespace
}  // namespace toolkit
