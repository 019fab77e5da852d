// Escape closes one thing per press, in a fixed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/testing_window_actions.h"

namespace kestrov_ide::workspace {
namespace {

using testing::WindowActionsTest;

class EscapeTest : public WindowActionsTest {
 protected:
  // Which of the closable things are open now, by name.
  std::vector<std::string> open_things() {
    const Workspace& w = ws();
    std::vector<std::string> open;
    if (w.shortcuts_sheet_open_) open.push_back("shortcuts");
    if (w.files_bench_.wide) open.push_back("wide files");
    if (w.inbox_open_) open.push_back("inbox");
    if (w.agents_centre_open_) open.push_back("agents");
    if (w.jump_list_open_) open.push_back("jump");
    if (w.find_in_session_open_) open.push_back("find");
    return open;
  }
};

TEST_F(EscapeTest, EachPressClosesTheHighestOpenThing) {
  // Opened lowest first: the order of closing is not the order of opening.
  press("ctrl-shift-j");
  press("ctrl-f");
  change([](Workspace& ws, auto&, auto&) {
    ws.agents_centre_open_ = true;
    ws.inbox_open_ = true;
    ws.current_workbench_tab_ = frame::WorkbenchTab::Files;
    ws.files_bench_.wide = true;
    ws.shortcuts_sheet_open_ = true;
  });
  const std::vector<std::vector<std::string>> after_each{
      {"wide files", "inbox", "agents", "jump", "find"},
      {"inbox", "agents", "jump", "find"},
      {"agents", "jump", "find"},
      // The overlay stack goes newest first: the find bar, then the jump list.
      {"agents", "jump"},
      {"agents"},
      {},
  };
  for (const auto& expected : after_each) {
    press("escape");
    EXPECT_EQ(open_things(), expected);
  }
  EXPECT_TRUE(ws().overlay_stack_.entries().empty());
}

TEST_F(EscapeTest, AFindBarOpenedTwiceClosesWithOnePress) {
  press("ctrl-f");
  press("ctrl-f");
  press("escape");
  EXPECT_FALSE(ws().find_in_session_open_);
  EXPECT_TRUE(ws().overlay_stack_.entries().empty());
}

TEST_F(EscapeTest, WideModeClosesOnlyWhileTheWorkbenchShowsTheFiles) {
  change([](Workspace& ws, auto&, auto&) {
    ws.current_workbench_tab_ = frame::WorkbenchTab::Git;
    ws.files_bench_.wide = true;
    ws.inbox_open_ = true;
  });
  press("escape");
  EXPECT_TRUE(ws().files_bench_.wide);
  EXPECT_FALSE(ws().inbox_open_);
}

TEST_F(EscapeTest, WithNothingOpenAWideWindowNeitherChangesNorRedraws) {
  const std::size_t requests = app_.window(*handle_).frame_requests();
  press("escape");
  EXPECT_EQ(app_.window(*handle_).frame_requests(), requests);
}

TEST_F(EscapeTest, AWorkbenchFloatingOverANarrowChatFoldsLast) {
  app_.window(*handle_).simulate_resize({{0, 0}, {1000, 900}});
  settle();
  change([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    // The workbench shows for a project on the core.
    ws.current_folder_ = home_.path();
    ws.engine_kind_ = kestrov_ide_engine::api::EngineKind::Core;
    ws.ui_state_.right_hidden = true;
    ws.toggle_workbench(window, cx);
    ws.inbox_open_ = true;
  });
  ASSERT_TRUE(ws().workbench_forced_);
  press("escape");
  EXPECT_TRUE(ws().workbench_forced_) << "the inbox closes first";
  press("escape");
  EXPECT_FALSE(ws().workbench_forced_);
}

}  // namespace
}  // namespace kestrov_ide::workspace
