#include "kernel/list.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrov_kernel {
namespace {

struct Layer {
  std::string name;
  bool flagged;
};

TEST(TakeLastFlaggedEntry, RemovesTheLastFlaggedAndKeepsTheOrder) {
  std::vector<Layer> layers{{"a", true}, {"b", false}, {"c", true}, {"d", false}};
  auto taken = take_last_flagged_entry(layers, [](const Layer& l) { return l.flagged; });
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->name, "c");
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].name, "a");
  EXPECT_EQ(layers[1].name, "b");
  EXPECT_EQ(layers[2].name, "d");

  std::vector<Layer> none{{"x", false}};
  EXPECT_FALSE(take_last_flagged_entry(none, [](const Layer& l) { return l.flagged; }));
  EXPECT_EQ(none.size(), 1u);
}

}  // namespace
}  // namespace kestrov_kernel
