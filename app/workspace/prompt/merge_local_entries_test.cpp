#include "app/workspace/prompt/merge_local_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide::workspace::prompt {
namespace {

using kestrov_ide_engine::conversation::Timeline;

std::vector<std::string> keys_of(const Timeline& timeline) {
  std::vector<std::string> keys;
  for (const auto& entry : timeline.entries()) keys.push_back(entry.key);
  return keys;
}

TEST(MergeLocalEntries, ClashingKeysTakeFreshMergedKeysAndNothingIsOverwritten) {
  Timeline local("__local_context__");
  local.push_local_message("note one", {});  // local:1
  local.push_local_message("note two", {});  // local:2
  Timeline target("__starting__:1");
  target.push_local_message("prompt", {});  // local:1

  merge_local_entries(target, local);
  EXPECT_EQ(keys_of(target), (std::vector<std::string>{"local:1", "local:merged:2", "local:2"}));
  // The target's own entry is still the prompt.
  const auto* first =
      target.entry("local:1")->body.get_if<kestrov_ide_engine::timeline::TimelineItem>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->get_if<kestrov_ide_engine::timeline::TimelineItem::User>()->text, "prompt");
}

TEST(MergeLocalEntries, AnEmptySourceLeavesTheTargetAsItWas) {
  Timeline target("t");
  target.push_local_message("prompt", {});
  merge_local_entries(target, Timeline("__local_context__"));
  EXPECT_EQ(keys_of(target), (std::vector<std::string>{"local:1"}));
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt
