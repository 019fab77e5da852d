#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/workspace/entries/file_rows.h"
#include "app/workspace/entries/testing_entry_context.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::entries {
namespace {

using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::ItemStatus;

std::string file_entry_diff(std::size_t lines) {
  std::string diff;
  for (std::size_t i = 0; i < lines; ++i) diff += "+line\n";
  return diff;
}

class FileChangeEntryTest : public testing::EntryTest {
 protected:
  void SetUp() override { kestrov_kernel::UI_ENGLISH = true; }
  void add(std::string key, std::vector<FileChange> changes,
           ItemStatus status = ItemStatus::Completed, bool settled = true) {
    timeline_.push(TimelineEntry{.body = Item(Item::Files{std::move(changes), status}),
                                 .key = std::move(key),
                                 .turn_id = "turn-1",
                                 .settled = settled});
  }
  // A click on the row's status icon, away from its file link.
  void click_row(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_click(*page_, {box.origin.x + 7, box.origin.y + box.size.height / 2});
  }
};

TEST(FileRows, PathsSplitAtTheLastSeparatorAndKindsPickTheirIcon) {
  for (const auto& [path, folder, name] :
       {std::tuple{"src/main.rs", "src/", "main.rs"}, std::tuple{"main.rs", "", "main.rs"},
        std::tuple{"build/", "", "build/"}, std::tuple{"a\\b.txt", "a\\", "b.txt"}}) {
    EXPECT_EQ(split_dir_and_name(path),
              (std::pair<std::string_view, std::string_view>{folder, name}))
        << path;
  }
  EXPECT_EQ(change_kind_icon(ChangeKind{ChangeKind::Add{}}), "file-text");
  EXPECT_EQ(change_kind_icon(ChangeKind{ChangeKind::Delete{}}), "delete");
  EXPECT_EQ(change_kind_icon(ChangeKind{ChangeKind::Update{"b"}}), "file");
}

class FileRowsChipsTest : public testing::EntryTest {};

TEST_F(FileRowsChipsTest, ACreatedFileNeverShowsRemovedLinesNorADeletedOneAddedLines) {
  struct Case {
    ChangeKind kind;
    std::uint32_t added, removed;
    std::string_view shown;
  };
  const Case cases[] = {
      {ChangeKind{ChangeKind::Add{}}, 10, 0, "+10"},
      {ChangeKind{ChangeKind::Add{}}, 0, 3, ""},
      {ChangeKind{ChangeKind::Delete{}}, 4, 7, "\u22127"},
      {ChangeKind{ChangeKind::Update{}}, 0, 0, ""},
      {ChangeKind{ChangeKind::Update{}}, 1200, 5, "+1200\u22125"},
  };
  for (const Case& c : cases) {
    draw(widgets::ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div().id("chips").children(diff_count_chips(c.kind, c.added, c.removed, app));
    });
    EXPECT_EQ(element("chips").text, c.shown);
  }
}

TEST_F(FileChangeEntryTest, ASmallDiffOpensInPlaceAndStaysOpen) {
  add("f1", {{"src/lib.rs", ChangeKind{ChangeKind::Update{}}, file_entry_diff(200), 200, 0}});
  draw_entry(widgets::ThemeMode::Light, "f1");
  EXPECT_EQ(element("file-step-f1").text, "Edit·lib.rssrc/+200");
  click_row("file-step-f1");
  EXPECT_EQ(recorded_.toggles, std::vector<std::string>{inline_diff_key("f1")});
  draw_entry(widgets::ThemeMode::Dark, "f1");
  ASSERT_NE(window().find_element("file-step-diff-f1"), nullptr);
  EXPECT_NE(element("file-step-diff-f1").text.find("+line"), std::string::npos);
  click_row("file-step-f1");  // a click never closes it
  EXPECT_EQ(recorded_.toggles.size(), 1u);
}

TEST_F(FileChangeEntryTest, LargeOrMissingDiffsGoToTheChangesTab) {
  add("big", {{"a.rs", ChangeKind{ChangeKind::Update{}}, file_entry_diff(201), 201, 0}});
  add("blank", {{"b.rs", ChangeKind{ChangeKind::Update{}}, " \n\t", 2, 1}});
  for (const char* key : {"big", "blank"}) {
    draw_entry(widgets::ThemeMode::Light, key);
    click_row(toolkit::ElementId(std::string("file-step-") + key));
  }
  EXPECT_EQ(recorded_.not_available, 2);
  EXPECT_TRUE(recorded_.toggles.empty());
}

TEST_F(FileChangeEntryTest, LabelsFollowKindAndStatus) {
  add("moved", {{"old/a.rs", ChangeKind{ChangeKind::Update{"new/a.rs"}}, "", 0, 0}},
      ItemStatus::Running, true);
  add("gone", {{"/tmp/kestrov-never-there/x.rs", ChangeKind{ChangeKind::Delete{}}, "-x\n", 0, 1}},
      ItemStatus::Failed);
  add("declined", {{"c.rs", ChangeKind{ChangeKind::Add{}}, "", 1, 0}}, ItemStatus::Declined);
  draw_entry(widgets::ThemeMode::Light, "moved");
  // The turn ended while the change still ran: no spinner, but the caption.
  EXPECT_EQ(element("file-step-moved").text, "Move·a.rs\u2192 new/a.rsold/running");
  draw_entry(widgets::ThemeMode::Light, "gone");
  EXPECT_EQ(element("file-step-gone").text, "Delete·x.rs/tmp/kestrov-never-there/\u22121failed");
  EXPECT_TRUE(element("file-link-gone").style.text.strikethrough.value_or(false));
  click_centre("file-link-gone");
  EXPECT_EQ(recorded_.not_available, 1);
  EXPECT_TRUE(recorded_.toggles.empty());
  draw_entry(widgets::ThemeMode::Light, "declined");
  EXPECT_EQ(element("file-step-declined").text, "Create·c.rs+1declined");
}

TEST_F(FileChangeEntryTest, SeveralFilesShowAsACardWithTotals) {
  add("none", {});
  add("two",
      {{"/work/p/src/a.rs", ChangeKind{ChangeKind::Update{}}, "", 3, 1},
       {"b.rs", ChangeKind{ChangeKind::Add{}}, file_entry_diff(250), 250, 0}},
      ItemStatus::Running, false);
  draw_entry(widgets::ThemeMode::Light, "none");
  EXPECT_EQ(element("page").text, "Changed 0 files+0\u22120Expand");
  EXPECT_EQ(window().find_element({"file-row-none", 0}), nullptr);

  project_folder_ = "/work/p";
  draw_entry(widgets::ThemeMode::Dark, "two");
  EXPECT_EQ(element({"file-row-two", 0}).text, "src/a.rs+3\u22121");
  EXPECT_EQ(element({"file-row-two", 1}).text, "b.rs+250");
  EXPECT_EQ(element({"file-row-two", 0}).style.layout.border.top, 0);
  EXPECT_EQ(element({"file-row-two", 1}).style.layout.border.top, 1);
  EXPECT_NE(element("page").text.find("Changed 2 files+253\u22121running"), std::string::npos);
  click_centre("files-inline-open-two");
  click_centre({"file-row-two", 0});
  EXPECT_EQ(recorded_.not_available, 2);
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
