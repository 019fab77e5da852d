#include "app/workspace/frame/workbench_moves.h"

#include <gtest/gtest.h>

#include <optional>

namespace kestrov_ide::workspace::frame {
namespace {

// A project open on the session page, nothing folded.
WorkbenchView project_view() {
  return WorkbenchView{.project_open = true};
}

TEST(WorkbenchMovesTest, TheToggleFoldsOrFloatsByTheRoomThereIs) {
  struct Case {
    const char* what;
    bool right_hidden, forced;
    float window;
    LayoutChange change;
  };
  const Case cases[] = {
      {"shown beside the chat: folded and saved", false, false, 1400, {true, false, true}},
      {"floating over the chat: unforced, not saved", false, true, 1100, {false, false, false}},
      {"folded, wide: shown and saved", true, false, 1400, {false, false, true}},
      {"folded, narrow: shown floating and saved", true, false, 1100, {false, true, true}},
      {"not fitting, not forced: floats", false, false, 1100, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbenchView view = project_view();
    view.right_hidden = c.right_hidden;
    view.workbench_forced = c.forced;
    EXPECT_EQ(toggle_workbench(view, c.window), c.change);
  }
  // On a page without a workbench the toggle unfolds it for the pages that have one.
  WorkbenchView settings = project_view();
  settings.desk_page = 7;
  settings.right_hidden = true;
  EXPECT_EQ(toggle_workbench(settings, 1400), (LayoutChange{false, false, true}));
}

TEST(WorkbenchMovesTest, ShowingNeverHidesAndForcesOnlyWhereItDoesNotFit) {
  for (bool hidden : {false, true}) {
    for (bool forced : {false, true}) {
      WorkbenchView view = project_view();
      view.right_hidden = hidden;
      view.workbench_forced = forced;
      SCOPED_TRACE(testing::Message() << "hidden " << hidden << ", forced " << forced);
      EXPECT_EQ(show_workbench(view, 1216), (LayoutChange{false, forced, hidden}));
      EXPECT_EQ(show_workbench(view, 1215), (LayoutChange{false, true, hidden}));
    }
  }
}

TEST(WorkbenchMovesTest, AFrameDropsTheForceOnceTheWindowIsWideEnough) {
  WorkbenchView view = project_view();
  view.workbench_forced = true;
  EXPECT_TRUE(settle_workbench_forced(view, 1100));
  EXPECT_FALSE(settle_workbench_forced(view, 1216));
  view.workbench_forced = false;
  EXPECT_FALSE(settle_workbench_forced(view, 1100)) << "a frame never forces";
}

TEST(WorkbenchMovesTest, TogglingTheTabShownFoldsTheWorkbenchButNotTheTerminals) {
  const WorkbenchView view = project_view();
  using enum WorkbenchTab;
  EXPECT_TRUE(tab_toggle_folds(view, 1400, Changes, Changes));
  EXPECT_FALSE(tab_toggle_folds(view, 1400, Files, Changes)) << "another tab: switch to it";
  EXPECT_FALSE(tab_toggle_folds(view, 1400, Terminal, Terminal));
  EXPECT_FALSE(tab_toggle_folds(view, 1100, Changes, Changes)) << "not shown: open it";
  WorkbenchView forced = view;
  forced.workbench_forced = true;
  EXPECT_TRUE(tab_toggle_folds(forced, 1100, Git, Git));
}

TEST(WorkbenchTabTest, NamesRoundTripAndUnknownNamesAreNone) {
  for (int i = 0; i <= 8; ++i) {
    auto tab = static_cast<WorkbenchTab>(i);
    EXPECT_EQ(workbench_tab_from_name(workbench_tab_name(tab)), tab);
  }
  EXPECT_EQ(workbench_tab_name(WorkbenchTab::Git), "git");
  for (const char* name : {"pr", "Changes", ""}) {
    EXPECT_EQ(workbench_tab_from_name(name), std::nullopt) << name;
    EXPECT_EQ(stored_workbench_tab(name), WorkbenchTab::Files) << name;
  }
  EXPECT_EQ(stored_workbench_tab("search"), WorkbenchTab::Search);
}

}  // namespace
}  // namespace kestrov_ide::workspace::frame
