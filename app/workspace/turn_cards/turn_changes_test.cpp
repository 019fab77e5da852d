#include "app/workspace/turn_cards/turn_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide::workspace::turn_cards {
namespace {

using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_ide_engine::timeline::TimelineItem;

TimelineEntry files_turn_entry(std::string key, std::vector<FileChange> changes,
                               ItemStatus status = ItemStatus::Completed, bool settled = true) {
  return TimelineEntry{.body = TimelineItem(TimelineItem::Files{std::move(changes), status}),
                       .key = std::move(key),
                       .turn_id = "turn-1",
                       .settled = settled};
}

FileChange files_turn_change(std::string path, ChangeKind kind, std::string diff,
                             std::uint32_t added = 0, std::uint32_t removed = 0) {
  return FileChange{std::move(path), std::move(kind), std::move(diff), added, removed};
}

std::string files_turn_lines(std::size_t count) {
  std::string diff;
  for (std::size_t i = 0; i < count; ++i) diff += "+line\n";
  return diff;
}

std::optional<TurnChanges> files_turn_gather(const std::vector<TimelineEntry>& entries) {
  std::vector<const TimelineEntry*> pointers;
  for (const TimelineEntry& entry : entries) pointers.push_back(&entry);
  return gather_turn_files(pointers);
}

const ChangeKind EDIT{ChangeKind::Update{}};
const ChangeKind CREATE{ChangeKind::Add{}};

TEST(TurnChanges, CountsLinesLikeAnEditorDoes) {
  struct Case {
    std::string_view text;
    std::uint64_t lines;
  };
  for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"a\n", 1}, Case{"a\nb", 2},
                        Case{"a\r\nb\r\n", 2}, Case{"\n", 1}, Case{"\n\n", 2}})
    EXPECT_EQ(text_line_count(c.text), c.lines) << c.text;
}

TEST(TurnChanges, DeclinedEntriesChangeNothingButFailedOnesCount) {
  EXPECT_FALSE(files_turn_gather({files_turn_entry(
      "f1", {files_turn_change("a.rs", EDIT, "+x\n", 1)}, ItemStatus::Declined)}));
  const std::optional<TurnChanges> failed = files_turn_gather(
      {files_turn_entry("f1", {files_turn_change("a.rs", EDIT, "+x\n", 1)}, ItemStatus::Failed)});
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->key, "turn-files-f1");
  EXPECT_FALSE(files_turn_gather({}));
  EXPECT_FALSE(files_turn_gather({files_turn_entry("f1", {})}));
}

TEST(TurnChanges, MergesOnePathOverSeveralEntries) {
  const std::vector<TimelineEntry> entries = {
      files_turn_entry("declined", {files_turn_change("x.rs", EDIT, "+x\n", 1)},
                       ItemStatus::Declined),
      files_turn_entry("f1", {files_turn_change("a.rs", CREATE, "+a\n+b\n", 2),
                              files_turn_change("./a.rs", EDIT, "", 1, 1)}),
      files_turn_entry("f2", {files_turn_change("a.rs", EDIT, "@@ -1 +1 @@\n-a\n+c\n", 1, 1)}),
  };
  const std::optional<TurnChanges> changes = files_turn_gather(entries);
  ASSERT_TRUE(changes);
  EXPECT_EQ(changes->key, "turn-files-f1");
  ASSERT_EQ(changes->files.size(), 2u);  // paths compare as written
  const TurnFileChange& a = changes->files[0];
  EXPECT_EQ(a.path, "a.rs");
  EXPECT_EQ(a.kind, EDIT);  // the latest change's kind
  EXPECT_EQ(a.added, 3u);
  EXPECT_EQ(a.removed, 1u);
  ASSERT_EQ(a.patches.size(), 2u);
  EXPECT_EQ(a.patches[0].kind, CREATE);
  EXPECT_EQ(a.patches[0].diff, "+a\n+b\n");
  EXPECT_EQ(a.patches[1].diff, "@@ -1 +1 @@\n-a\n+c\n");
  EXPECT_EQ(diff_line_count(a), 5u);
  // A change without a diff counts its lines but adds no patch and never shows in place.
  const TurnFileChange& dotted = changes->files[1];
  EXPECT_TRUE(dotted.patches.empty());
  EXPECT_EQ(diff_line_count(dotted), 2u);
  EXPECT_FALSE(shows_diff_inline(dotted));
  EXPECT_EQ(changes->added, 4u);
  EXPECT_EQ(changes->removed, 2u);
  EXPECT_EQ(changes->diff_lines, 7u);
  EXPECT_FALSE(changes->running);
}

TEST(TurnChanges, InlineUpTo200LinesAndCountsSaturate) {
  // The merged record borrows its texts from the entries, which stay alive here.
  const std::vector<TimelineEntry> small = {
      files_turn_entry("f", {files_turn_change("a", EDIT, files_turn_lines(200), 200)})};
  const std::vector<TimelineEntry> large = {
      files_turn_entry("f", {files_turn_change("a", EDIT, files_turn_lines(201), 201)})};
  EXPECT_TRUE(shows_diff_inline(files_turn_gather(small)->files.front()));
  EXPECT_FALSE(shows_diff_inline(files_turn_gather(large)->files.front()));

  const std::vector<TimelineEntry> many = {
      files_turn_entry("f1", {files_turn_change("a", EDIT, "", 4'000'000'000u)}),
      files_turn_entry("f2", {files_turn_change("a", EDIT, "", 1'000'000'000u)}),
      files_turn_entry("f3", {files_turn_change("b", EDIT, "", 4'000'000'000u)})};
  const std::optional<TurnChanges> big = files_turn_gather(many);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->files[0].added, 4'294'967'295u);
  EXPECT_EQ(big->added, 4'294'967'295ull + 4'000'000'000ull);  // the turn's sum does not clamp
}

TEST(TurnChanges, RunsUntilTheRunningEntrySettles) {
  std::vector<TimelineEntry> entries = {files_turn_entry(
      "f1", {files_turn_change("a", EDIT, "+x\n", 1)}, ItemStatus::Running, false)};
  EXPECT_TRUE(files_turn_gather(entries)->running);
  entries[0].settled = true;
  EXPECT_FALSE(files_turn_gather(entries)->running);
}

}  // namespace
}  // namespace kestrov_ide::workspace::turn_cards
