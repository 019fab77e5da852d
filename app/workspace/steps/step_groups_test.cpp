#include "app/workspace/steps/step_groups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/conversation/timeline.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::steps {
namespace step_groups_test {

using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::protocol::PatchChangeKind;
using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_ide_engine::timeline::TimelineItem;
using Names = std::vector<std::string>;
using Indices = std::vector<std::size_t>;

// Entries of one turn, built in order, and the groups of all of them.
class StepGroupsTest : public ::testing::Test {
 protected:
  void item(TimelineItem value, bool settled = true) {
    entries_.push_back(
        {TimelineItem(std::move(value)), "k" + std::to_string(entries_.size()), "turn", settled});
  }
  void command(std::string line, ItemStatus status = ItemStatus::Completed,
               std::optional<std::int32_t> exit_code = 0) {
    TimelineItem::Command command;
    command.command = std::move(line);
    command.status = status;
    command.exit_code = status == ItemStatus::Running ? std::nullopt : exit_code;
    item(std::move(command), status != ItemStatus::Running);
  }
  void files(std::vector<std::pair<std::string, std::uint32_t>> changes,
             ItemStatus status = ItemStatus::Completed) {
    TimelineItem::Files files;
    for (auto& [path, added] : changes) {
      files.changes.push_back({std::move(path), PatchChangeKind{}, "", added, 1});
    }
    files.status = status;
    item(std::move(files));
  }
  void message() { item(TimelineItem::Agent{"thinking aloud"}); }

  std::vector<StepGroup> groups(std::optional<std::string_view> live = std::nullopt) const {
    std::vector<const TimelineEntry*> pointers;
    for (const auto& entry : entries_) pointers.push_back(&entry);
    return build_step_groups(pointers, live);
  }

  std::vector<TimelineEntry> entries_;
};

TEST_F(StepGroupsTest, NoEntriesGiveNoRowsOrOnlyTheLiveCommand) {
  EXPECT_TRUE(groups().empty());
  auto rows = groups("bash -lc 'npm run build'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].summary, StepSummary(StepSummary::Running{"npm run build", "npm run build"}));
  EXPECT_TRUE(rows[0].indices.empty());
}

TEST_F(StepGroupsTest, AdjacentEditsFoldIntoOneRowAcrossDeclinedChangesAndMessages) {
  files({{"src/a.rs", 3}, {"src/b.rs", 4}});
  files({{"src/a.rs", 5}}, ItemStatus::Declined);
  message();
  files({{"src/a.rs", 10}, {"tests/b.rs", 1}});
  auto rows = groups();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].summary, StepSummary(StepSummary::Edit{Names{"a.rs", "b.rs"}, 18, 4}));
  EXPECT_EQ(rows[0].indices, (Indices{0, 3}));
}

TEST_F(StepGroupsTest, ReadsFoldUnlessAnotherStepComesBetween) {
  command("cat a.txt");
  message();
  command("cat b.txt a.txt");
  command("make");
  command("cat c.txt");
  command("rg x");
  command("rg y");
  auto rows = groups();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].summary, StepSummary(StepSummary::Read{Names{"a.txt", "b.txt"}}));
  EXPECT_EQ(rows[0].indices, (Indices{0, 2}));
  EXPECT_NE(rows[1].summary.get_if<StepSummary::Command>(), nullptr);
  EXPECT_EQ(rows[2].indices, (Indices{4}));
  EXPECT_EQ(rows[3].indices, (Indices{5}));
  EXPECT_EQ(rows[4].indices, (Indices{6}));
}

TEST_F(StepGroupsTest, TheLiveCommandIsItsEntryOrALastRow) {
  command("npm run build", ItemStatus::Running);
  auto same = groups("npm run build");
  ASSERT_EQ(same.size(), 1u);
  EXPECT_NE(same[0].summary.get_if<StepSummary::Running>(), nullptr);
  EXPECT_EQ(same[0].indices, (Indices{0}));

  auto other = groups("npm run lint");
  ASSERT_EQ(other.size(), 2u);
  const auto* running = other[0].summary.get_if<StepSummary::Command>();
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(running->running);
  EXPECT_EQ(other[1].summary, StepSummary(StepSummary::Running{"npm run lint", "npm run lint"}));
  EXPECT_TRUE(other[1].indices.empty());
}

TEST_F(StepGroupsTest, ToolsAndWebSearchesMakeTheirOwnRows) {
  TimelineItem::Tool plain;
  plain.name = "read_file";
  plain.origin = "";
  plain.status = ItemStatus::Failed;
  item(plain);
  TimelineItem::Tool served;
  served.name = "create_issue";
  served.origin = "github";
  served.status = ItemStatus::Running;
  item(served, false);
  item(TimelineItem::HarnessTool{"apply_patch", ItemStatus::Completed});
  item(TimelineItem::WebSearch{"  "});
  item(TimelineItem::WebSearch{"kestrov docs"});
  auto rows = groups();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].summary, StepSummary(StepSummary::Tool{"read_file", false, true}));
  EXPECT_EQ(rows[1].summary, StepSummary(StepSummary::Tool{"github · create_issue", true, false}));
  EXPECT_EQ(rows[2].summary, StepSummary(StepSummary::Tool{"apply_patch", false, false}));
  EXPECT_EQ(rows[3].summary,
            StepSummary(StepSummary::Search{std::nullopt, "  ", std::nullopt, std::nullopt}));
  EXPECT_EQ(rows[4].summary, StepSummary(StepSummary::Search{std::nullopt, "kestrov docs",
                                                             "kestrov docs", std::nullopt}));
}

}  // namespace step_groups_test
}  // namespace kestrov_ide::workspace::steps
