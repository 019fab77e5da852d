#include "app/workspace/frame/workbench_fit.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::frame {
namespace {

TEST(WorkbenchFitTest, PanelWidthsFollowTheStoredSizesWithinTheirLimits) {
  struct Case {
    const char* what;
    PanelWidths widths;
    float window;
    float side, bench, chat;
  };
  const Case cases[] = {
      {"nothing stored, wide", {}, 1400, 280, 400, 704},
      {"nothing stored, 1100", {}, 1100, 280, 400, 404},
      {"the sidebar folded", {.side_hidden = true}, 1100, 8, 400, 676},
      {"exactly enough", {}, 1216, 280, 400, 520},
      {"a narrow bench is raised to 320", {.right_split_width = 100}, 1400, 280, 320, 784},
      {"a wide bench is lowered to 720", {.right_split_width = 900}, 1400, 280, 720, 384},
      {"a wide sidebar is a third of the window", {.side_width = 500}, 900, 300, 400, 184},
      {"a third below 200 caps at 200", {.side_width = 500}, 450, 200, 400, -166},
      {"a narrow stored sidebar is kept", {.side_width = 120}, 1400, 120, 400, 864},
      {"a folded sidebar ignores its width",
       {.side_width = 500, .side_hidden = true},
       900,
       8,
       400,
       476},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(sidebar_width(c.widths, c.window), c.side);
    EXPECT_FLOAT_EQ(workbench_width(c.widths), c.bench);
    EXPECT_FLOAT_EQ(chat_width_beside_workbench(c.widths, c.window), c.chat);
    EXPECT_EQ(workbench_fits(c.widths, c.window), c.chat >= 520);
  }
}

// A project open on the session page, nothing folded.
WorkbenchView open_project() {
  return WorkbenchView{.project_open = true};
}

TEST(WorkbenchFitTest, TheWorkbenchShowsOnlyWithSomethingToShowAndRoomOrForce) {
  struct Case {
    const char* what;
    WorkbenchView view;
    float window;
    WorkbenchFit fit;
  };
  auto with = [](auto change) {
    WorkbenchView view = open_project();
    change(view);
    return view;
  };
  const Case cases[] = {
      {"a project in a wide window", open_project(), 1400, {true, false, 704}},
      {"a project in a narrow window", open_project(), 1100, {false, false, 820}},
      {"forced open in a narrow window",
       with([](auto& v) { v.workbench_forced = true; }),
       1100,
       {true, true, 820}},
      {"folded by the user",
       with([](auto& v) { v.right_hidden = true; }),
       1400,
       {false, false, 1120}},
      {"folded beats forced",
       with([](auto& v) { v.right_hidden = v.workbench_forced = true; }),
       1100,
       {false, false, 820}},
      {"the settings page", with([](auto& v) { v.desk_page = 7; }), 1400, {false, false, 1120}},
      {"the settings page beside the session",
       with([](auto& v) { v.desk_page = 7, v.desk_split = true; }),
       1400,
       {true, false, 704}},
      {"the board with a file in the editor",
       with([](auto& v) { v.desk_page = 8, v.editor_file_open = true; }),
       1400,
       {true, false, 704}},
      {"the usage page", with([](auto& v) { v.desk_page = 11; }), 1400, {false, false, 1120}},
      {"the preview page", with([](auto& v) { v.desk_page = 6; }), 1400, {true, false, 704}},
      {"no project", WorkbenchView{}, 1400, {false, false, 1120}},
      {"no project, a terminal at the side",
       WorkbenchView{.terminal_shown = true},
       1400,
       {true, false, 704}},
      {"no project, a terminal at the bottom",
       WorkbenchView{.terminal_shown = true, .terminal_docked_bottom = true},
       1400,
       {false, false, 1120}},
      {"no project, the preview docked",
       WorkbenchView{.preview_docked = true},
       1400,
       {true, false, 704}},
      {"no project, the docked preview on its page",
       WorkbenchView{.desk_page = 6, .preview_docked = true},
       1400,
       {false, false, 1120}},
      {"Chat AI with a project",
       with([](auto& v) { v.chat_engine = true; }),
       1400,
       {false, false, 1120}},
      {"Chat AI with a terminal at the side",
       with([](auto& v) { v.chat_engine = v.terminal_shown = true; }),
       1400,
       {true, false, 704}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(workbench_fits_beside_chat(c.view, c.window), c.fit);
  }
}

TEST(WorkbenchFitTest, PanelWidthsDockedAndFloating) {
  EXPECT_FLOAT_EQ(docked_workbench_width({.right_split_width = 600}, 1400), 600);
  EXPECT_FLOAT_EQ(docked_workbench_width({.right_split_width = 600}, 500), 428)
      << "never wider than the window less 72";
  EXPECT_FLOAT_EQ(docked_workbench_width({}, 300), 280);
  EXPECT_FLOAT_EQ(floating_workbench_width({}, 1100), 804);
  EXPECT_FLOAT_EQ(floating_workbench_width({.side_hidden = true}, 1100), 1076);
  EXPECT_FLOAT_EQ(floating_workbench_width({}, 400), 280);
}

}  // namespace
}  // namespace kestrov_ide::workspace::frame
