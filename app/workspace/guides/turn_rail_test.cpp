#include "app/workspace/guides/turn_rail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversation/timeline.h"
#include "kernel/bilingual.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::guides {
namespace {

using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::TimelineItem;

TEST(TurnRailChoice, OneGuideAtMostAndOnlyFromThreePrompts) {
  struct Case {
    bool chapters_open;
    bool session_open;
    bool start_view;
    std::size_t prompts;
    SessionGuide expected;
  };
  const Case cases[] = {
      {false, true, false, 3, SessionGuide::TurnRail}, {false, true, false, 2, SessionGuide::None},
      {true, true, false, 3, SessionGuide::Chapters},  {true, true, false, 2, SessionGuide::None},
      {true, true, true, 9, SessionGuide::None},       {false, true, true, 9, SessionGuide::None},
      {false, false, false, 9, SessionGuide::None},    {true, false, false, 9, SessionGuide::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(session_guide({.chapters_open = c.chapters_open,
                             .session_open = c.session_open,
                             .start_view = c.start_view,
                             .prompts = c.prompts}),
              c.expected)
        << c.chapters_open << c.session_open << c.start_view << " " << c.prompts;
}

TEST(TurnRailChoice, ThePromptInViewIsTheLastOneAtOrAboveTheTopRow) {
  // (row, entry) pairs of the prompts in the list.
  const std::vector<std::pair<std::size_t, std::size_t>> rows = {{2, 10}, {5, 14}, {9, 20}};
  struct Case {
    std::size_t top_row;
    std::size_t entry;
  };
  const Case cases[] = {{0, 10}, {2, 10}, {4, 10}, {5, 14}, {8, 14}, {9, 20}, {400, 20}};
  for (const Case& c : cases) EXPECT_EQ(prompt_in_view(rows, c.top_row), c.entry) << c.top_row;
  EXPECT_EQ(prompt_in_view({}, 3), std::nullopt);
}

TEST(TurnRailChoice, TheCurrentChapterHoldsThePromptInViewElseTheFirst) {
  const std::vector<ChapterItem> chapters = {{"u1", "a", 1}, {"u2", "b", 14}, {"u3", "c", 20}};
  EXPECT_EQ(current_chapter(chapters, 14), 1u);
  EXPECT_EQ(current_chapter(chapters, 20), 2u);
  EXPECT_EQ(current_chapter(chapters, 7), 0u) << "no chapter holds it";
  EXPECT_EQ(current_chapter(chapters, std::nullopt), 0u);
  EXPECT_EQ(current_chapter({}, 3), 0u);
}

TimelineEntry turn_rail_entry(std::string key, TimelineItem item) {
  return {.body = EntryBody(std::move(item)), .key = std::move(key)};
}

TEST(TurnRailMarks, EveryPromptInOrderWithItsFirstLine) {
  const std::string line81 = std::string(80, 'x') + "y";
  const std::vector<TimelineEntry> entries = {
      turn_rail_entry("u1", TimelineItem::User{.text = "  \n Fix the build \nthen test"}),
      turn_rail_entry("a1", TimelineItem::Agent{.text = "Done"}),
      turn_rail_entry("r1", TimelineItem::Reasoning{}),
      turn_rail_entry("u2", TimelineItem::User{.text = line81}),
      turn_rail_entry("u3", TimelineItem::User{.attachments = {"/tmp/shot.png"}}),
  };
  const std::vector<ChapterItem> expected = {
      {"u1", "Fix the build", 0}, {"u2", std::string(80, 'x') + "…", 3}, {"u3", "", 4}};
  EXPECT_EQ(session_chapters(entries), expected);
  EXPECT_TRUE(session_chapters({}).empty());
}

TEST(TurnRailMarks, TooltipsInBothLanguages) {
  struct Case {
    bool english;
    std::optional<std::string> time;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {true, "5 minutes ago", "Fix it", "Turn 3 · 5 minutes ago\nFix it"},
      {true, std::nullopt, "Fix it", "Turn 3\nFix it"},
      {true, "Just now", "", "Turn 3 · Just now\n(message without text)"},
      {false, "5 phút trước", "Sửa", "Lượt 3 · 5 phút trước\nSửa"},
      {false, std::nullopt, "", "Lượt 3\n(tin nhắn không có chữ)"},
  };
  for (const Case& c : cases) {
    kestrov_kernel::ScopedUiLanguage language(c.english);
    EXPECT_EQ(turn_mark_tooltip(3, c.time, c.text), c.expected);
  }
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(chapters_header(4), "Chapters · 4 messages");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(chapters_header(4), "Mục lục · 4 tin nhắn");
}

TEST(TurnRailMarks, TheTimeComesFromTheSessionsStamps) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const std::int64_t now = 1'760'000'000;
  const std::map<std::string, std::uint64_t, std::less<>> stamps = {
      {"u1", now - 300},
      {"u2", now + 600},  // a clock that went back
      {"u3", std::uint64_t{1} << 63},
  };
  EXPECT_EQ(prompt_time_label(stamps, "u1", now), "5 minutes ago");
  EXPECT_EQ(prompt_time_label(stamps, "u2", now), "Just now");
  EXPECT_EQ(prompt_time_label(stamps, "u3", now), std::nullopt) << "no date";
  EXPECT_EQ(prompt_time_label(stamps, "u9", now), std::nullopt) << "no time recorded";
}

}  // namespace
}  // namespace kestrov_ide::workspace::guides
