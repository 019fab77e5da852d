#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"
#include "app/workspace/testing_sample_conversation.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::entries {
namespace {

class EntryDispatchTest : public testing::EntryTest {};

// Every entry of a conversation holding each kind draws in both themes and languages, while
// it streams and once settled: nothing a renderer meets in a real conversation stops the frame.
TEST_F(EntryDispatchTest, EveryKindDrawsInBothThemesAndLanguages) {
  workspace::testing::add_sample_turn(timeline_, 1);
  workspace::testing::add_waiting_turn(timeline_, 2, 90);
  workspace::testing::add_local_entries(timeline_, 3);
  ASSERT_GE(timeline_.entries().size(), 20u);
  std::vector<std::string> keys;
  for (const TimelineEntry& entry : timeline_.entries()) keys.push_back(entry.key);
  for (bool english : {true, false}) {
    kestrov_kernel::ScopedUiLanguage language(english);
    for (widgets::ThemeMode mode : kit::testing::MODES)
      for (const std::string& key : keys) draw_entry(mode, key);
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
