#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"
#include "app/workspace/turn_cards/changed_files_texts.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::turn_cards {
namespace {

using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::protocol::PatchChangeKind;
using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_ide_engine::timeline::TimelineItem;

std::string files_card_diff(std::size_t lines) {
  std::string diff = "@@ -1 +1 @@\n";
  for (std::size_t i = 1; i < lines; ++i) diff += "+line\n";
  return diff;
}

class ChangedFilesCardTest : public entries::testing::EntryTest {
 protected:
  void SetUp() override { kestrov_kernel::UI_ENGLISH = true; }

  void add_files(std::string key, std::vector<FileChange> changes) {
    timeline_.push(TimelineEntry{
        .body = TimelineItem(TimelineItem::Files{std::move(changes), ItemStatus::Completed}),
        .key = std::move(key),
        .turn_id = "turn-1",
        .settled = true});
    indices_.push_back(timeline_.entries().size() - 1);
  }
  void draw_card(widgets::ThemeMode mode = widgets::ThemeMode::Light) {
    draw(
        mode,
        [this](toolkit::App& app) -> toolkit::AnyElement {
          return toolkit::div().w_full().child(
              render_changed_files_card(indices_, context(app), window()));
        },
        760);
  }
  std::string tooltip_of(const toolkit::ElementId& id) {
    app_.simulate_mouse_move(*page_, {bounds(id).origin.x + 4, bounds(id).origin.y + 4});
    app_.advance_clock(toolkit::Window::TOOLTIP_DELAY + std::chrono::milliseconds(10));
    app_.draw_windows();
    const toolkit::ElementRecord* tooltip = window().find_element("tooltip");
    return tooltip ? tooltip->text : "";
  }

  // A click on the row's icon, away from its path link.
  void click_row(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_click(*page_, {box.origin.x + 20, box.origin.y + box.size.height / 2});
  }

  std::vector<std::size_t> indices_;
};

TEST(ChangedFilesTexts, CountsAndTooltipsInBothLanguages) {
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(changed_files_label(1), "Changed 1 file");
  EXPECT_EQ(changed_files_label(3), "Changed 3 files");
  EXPECT_EQ(expand_files_label(2, 3), "Expand 2/3 files (≤ 200 lines) directly in this session");
  EXPECT_EQ(expand_files_label(3, 3), "Expand all 3 files directly in this session");
  EXPECT_EQ(large_diff_tooltip(470),
            "Large diff (470 lines > 200) · click to open in the Changes tab");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(changed_files_label(1), "Đã sửa 1 file");
  EXPECT_EQ(expand_files_label(2, 3), "Mở rộng đồng loạt 2/3 file (≤ 200 dòng) ngay trong phiên");
  EXPECT_EQ(inline_diff_tooltip(200), "Mở rộng xem trực tiếp 200 dòng sửa, xoá ngay trong phiên");
  kestrov_kernel::UI_ENGLISH = true;
}

TEST_F(ChangedFilesCardTest, ExpandOpensOnlyTheSmallFiles) {
  add_files("f1",
            {{"src/a.rs", PatchChangeKind{PatchChangeKind::Update{}}, files_card_diff(50), 49, 0},
             {"src/b.rs", PatchChangeKind{PatchChangeKind::Add{}}, files_card_diff(120), 119, 0}});
  add_files("f2", {{"src/c.rs", PatchChangeKind{PatchChangeKind::Update{}}, files_card_diff(300),
                    299, 0}});
  EXPECT_TRUE(turn_has_changed_files(timeline_, indices_));
  draw_card();
  const std::string header = element("expand-turn-files-f1").text;
  EXPECT_EQ(header, "Expand");
  EXPECT_EQ(element("changes-turn-files-f1").text, "View in Workbench");
  EXPECT_EQ(tooltip_of("changes-turn-files-f1"),
            "Large diff (470 lines > 200) · click to open in the Changes tab");
  EXPECT_EQ(tooltip_of("expand-turn-files-f1"),
            "Expand 2/3 files (≤ 200 lines) directly in this session");

  click_centre("expand-turn-files-f1");
  EXPECT_EQ(expanded_,
            (std::set<std::string, std::less<>>{"diff-turn-files-f1-0", "diff-turn-files-f1-1"}));
  draw_card();
  EXPECT_EQ(element("expand-turn-files-f1").text, "Collapse");
  EXPECT_NE(window().find_element({"file-diff-scroll-turn-files-f1", 0}), nullptr);
  EXPECT_NE(window().find_element({"file-diff-scroll-turn-files-f1", 1}), nullptr);
  EXPECT_EQ(window().find_element({"file-diff-scroll-turn-files-f1", 2}), nullptr);
  click_centre("expand-turn-files-f1");
  EXPECT_TRUE(expanded_.empty());
}

TEST_F(ChangedFilesCardTest, WorkbenchButtonNamesWhatTheCardHolds) {
  add_files("f1",
            {{"a.rs", PatchChangeKind{PatchChangeKind::Update{}}, files_card_diff(30), 0, 0}});
  draw_card();
  EXPECT_NE(element("page").text.find("Changed 1 file+0\u22120"), std::string::npos);
  EXPECT_EQ(element("changes-turn-files-f1").text, "Workbench");
  EXPECT_EQ(tooltip_of("changes-turn-files-f1"), "");
  click_centre("changes-turn-files-f1");
  EXPECT_EQ(recorded_.not_available, 1);
  EXPECT_TRUE(expanded_.empty());

  // Nothing to open in place: no Expand button, and the Workbench button takes its id.
  indices_.clear();
  add_files("f2", {{"b.rs", PatchChangeKind{PatchChangeKind::Update{}}, "", 2, 1}});
  draw_card();
  EXPECT_EQ(element("expand-turn-files-f2").text, "View in Workbench");
  EXPECT_EQ(window().find_element("changes-turn-files-f2"), nullptr);
}

TEST_F(ChangedFilesCardTest, RowsToggleTheirDiffOrSendLargeOnesAway) {
  add_files("f1",
            {{"small.rs", PatchChangeKind{PatchChangeKind::Update{}}, files_card_diff(200), 199, 0},
             {"large.rs", PatchChangeKind{PatchChangeKind::Update{}}, files_card_diff(201), 200, 0},
             {"nodiff.rs", PatchChangeKind{PatchChangeKind::Update{}}, "", 3, 2}});
  draw_card();
  EXPECT_EQ(element({"turn-file-row-turn-files-f1", 0}).style.layout.border.top, 0);
  EXPECT_EQ(element({"turn-file-row-turn-files-f1", 1}).style.layout.border.top, 1);
  EXPECT_EQ(tooltip_of({"file-chevron-turn-files-f1", 0}),
            "Expand to inspect 200 diff lines directly in this session");
  EXPECT_EQ(tooltip_of({"file-chevron-turn-files-f1", 1}),
            "Large diff (201 lines > 200) · click to open in the Changes tab");
  EXPECT_EQ(tooltip_of({"file-chevron-turn-files-f1", 2}),
            "This change came without a diff to show here · click to open in the Changes tab");

  click_centre({"file-chevron-turn-files-f1", 0});
  EXPECT_EQ(recorded_.toggles, std::vector<std::string>{"diff-turn-files-f1-0"});
  draw_card();
  ASSERT_NE(window().find_element({"file-diff-scroll-turn-files-f1", 0}), nullptr);
  EXPECT_EQ(tooltip_of({"file-chevron-turn-files-f1", 0}), "Collapse");
  click_row({"turn-file-row-turn-files-f1", 0});
  EXPECT_TRUE(expanded_.empty());

  // The large file and the file without a diff go to the Changes tab, not yet there.
  click_row({"turn-file-row-turn-files-f1", 1});
  click_centre({"file-chevron-turn-files-f1", 2});
  EXPECT_EQ(recorded_.not_available, 2);
  // The path opens the file, never toggles the row.
  click_centre({"turn-file-link-turn-files-f1", 0});
  EXPECT_EQ(recorded_.not_available, 3);
  EXPECT_EQ(recorded_.toggles.size(), 2u);
}

TEST_F(ChangedFilesCardTest, TwoTurnsKeepTheirOwnKeys) {
  add_files("f1", {{"src/a.rs", PatchChangeKind{PatchChangeKind::Update{}}, "+x\n", 1, 0}});
  const std::vector<std::size_t> first = indices_;
  indices_.clear();
  add_files("f2", {{"src/a.rs", PatchChangeKind{PatchChangeKind::Update{}}, "+y\n", 1, 0}});
  draw_card(widgets::ThemeMode::Dark);
  click_centre({"file-chevron-turn-files-f2", 0});
  EXPECT_EQ(recorded_.toggles, std::vector<std::string>{"diff-turn-files-f2-0"});
  indices_ = first;
  draw_card(widgets::ThemeMode::Dark);
  EXPECT_EQ(window().find_element({"file-diff-scroll-turn-files-f1", 0}), nullptr);
}

}  // namespace
}  // namespace kestrov_ide::workspace::turn_cards
