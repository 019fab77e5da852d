#include <gtest/gtest.h>

#include <string>

#include "app/workspace/overlays/jump_list.h"
#include "app/workspace/overlays/overlay_stack.h"
#include "engine/conversation/timeline.h"
#include "kernel/testing_language.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::overlays {
namespace {

TEST(OverlayStackTest, EscapeTakesTheNewestEntryItMayClose) {
  OverlayStack stack;
  stack.push({.kind = 0});
  stack.push({.kind = 1, .focus_key = "composer"});
  stack.push({.kind = 5, .escape_closes = false});
  EXPECT_EQ(stack.pop_escapable()->kind, 1);
  EXPECT_EQ(stack.pop_escapable()->kind, 0);
  EXPECT_EQ(stack.pop_escapable(), std::nullopt);
  EXPECT_EQ(stack.entries().size(), 1u) << "the entry Escape may not close stays";
}

TEST(OverlayStackTest, PluginSurfacesAreRemovedByKindAndIdTheOthersByKind) {
  OverlayStack stack;
  stack.push({.kind = 6, .id = "a"});
  stack.push({.kind = 6, .id = "b"});
  stack.push({.kind = 2, .id = "x"});
  EXPECT_TRUE(stack.remove(6, std::string("a")));
  EXPECT_FALSE(stack.remove(6, std::string("a")));
  EXPECT_TRUE(stack.remove(2));
  ASSERT_EQ(stack.entries().size(), 1u);
  EXPECT_EQ(stack.entries().front().id, "b");
}

TEST(JumpListTest, EachUserMessageIsARowLabelledByItsFirstLine) {
  const kestrov_kernel::ScopedUiLanguage english(true);
  kestrov_ide_engine::conversation::Timeline timeline("thr");
  timeline.push_local_message("\nstarts with a blank line", {});
  timeline.push_local_notice(0, "not a message");
  timeline.push_local_message("  fix the bug \r\nand more", {});
  timeline.push_local_message(std::string(200, 'x'), {});
  const std::vector<JumpRow> rows = jump_rows(timeline);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (JumpRow{"Turn #1", "#1", 0}));
  EXPECT_EQ(rows[1], (JumpRow{"fix the bug", "#2", 2}));
  EXPECT_EQ(rows[2].label, std::string(JUMP_LABEL_CHARS, 'x'));
  EXPECT_EQ(rows[2].turn, "#3");
}

TEST(JumpListTest, LabelsAreCutByCharactersNotBytes) {
  const std::string vietnamese = "Sửa lỗi đăng nhập ";
  std::string long_text;
  while (long_text.size() < 400) long_text += vietnamese;
  const std::string label = jump_label(long_text, 1);
  EXPECT_EQ(kestrov_kernel::count_chars(label), JUMP_LABEL_CHARS);
  EXPECT_FALSE(kestrov_kernel::first_invalid_utf8(label).has_value());
}

}  // namespace
}  // namespace kestrov_ide::workspace::overlays
