#include "app/workspace/guides/chapter_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "engine/conversation/timeline.h"
#include "kernel/bilingual.h"
#include "kernel/testing_language.h"
#include "toolkit/element/list_state.h"

namespace kestrov_ide::workspace::guides {
namespace {

using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::TimelineItem;

TimelineEntry chapter_rows_entry(std::string key, TimelineItem item) {
  return {.body = EntryBody(std::move(item)), .key = std::move(key)};
}

TEST(ChapterRows, PromptsMakeChaptersAndPromptsWithoutTextReadAsAttachments) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const std::vector<TimelineEntry> entries = {
      chapter_rows_entry("u1", TimelineItem::User{.text = "\n  Fix the build\nplease"}),
      chapter_rows_entry("a1", TimelineItem::Agent{.text = "done"}),
      chapter_rows_entry("u2", TimelineItem::User{.text = "  ", .attachments = {"/tmp/a.png"}}),
  };
  EXPECT_EQ(chapter_item(4, entries[0]), (ChapterItem{"u1", "Fix the build", 4}));
  EXPECT_EQ(chapter_item(5, entries[1]), std::nullopt);
  EXPECT_EQ(chapter_label(entries, 0), "Fix the build");
  EXPECT_EQ(chapter_label(entries, 2), "Attachments");
  EXPECT_EQ(chapter_label(entries, 1), "Attachments") << "not a prompt";
  EXPECT_EQ(chapter_label(entries, 9), "Attachments") << "missing";
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(chapter_label(entries, 2), "Tệp đính kèm");
}

TEST(ChapterRows, AJumpPastTheEndLandsOnTheLastRow) {
  toolkit::ListState list(5);
  scroll_to_chapter(list, 2);
  EXPECT_EQ(list.scroll_top().row, 2u);
  scroll_to_chapter(list, 40);
  EXPECT_EQ(list.scroll_top().row, 4u);
  toolkit::ListState empty;
  scroll_to_chapter(empty, 3);
  EXPECT_EQ(empty.scroll_top().row, 0u);
}

class ChapterRowLookTest : public kit::testing::BuilderTest {};

TEST_F(ChapterRowLookTest, RowsCountFromOneAndOnlyTheCurrentOneIsLit) {
  for (widgets::ThemeMode mode : kit::testing::MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .flex_col()
          .w(toolkit::px(300))
          .child(guide_chapter_row(0, false, "First prompt", {}, app))
          .child(guide_chapter_row(1, true, "Second prompt", {}, app));
    });
    EXPECT_EQ(element(toolkit::ElementId("chapter", 0)).text, "1First prompt");
    EXPECT_EQ(bounds(toolkit::ElementId("chapter", 1)).size.height, 32);
    EXPECT_EQ(element(toolkit::ElementId("chapter", 1)).style.background->color, entry_color(3));
    EXPECT_FALSE(element(toolkit::ElementId("chapter", 0)).style.background.has_value())
        << "lit only while hovered";
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::guides
